// The page's side of the browser build, run before the game's code: the loading bar, the save
// folder kept in the browser's IndexedDB, the lock that lets one tab own the save, the pages'
// visibility, sound after the first press, and the test hook.
(function () {
  'use strict';
  var SAVE_FOLDER = '/save';
  var LOCK_NAME = 'herodefence-save';

  Module.canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var statusText = document.getElementById('status');
  var bar = document.querySelector('#bar > div');
  var notice = document.getElementById('notice');

  function showNotice(text) {
    notice.textContent = text;
    notice.style.display = text ? 'block' : 'none';
  }

  // Emscripten reports the download of the packed assets as "... (loaded/total)".
  Module.setStatus = function (text) {
    var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
    if (m) {
      statusText.textContent = 'Loading…';
      bar.style.width = (100 * Number(m[1]) / Math.max(1, Number(m[2]))).toFixed(1) + '%';
    }
  };
  Module.monitorRunDependencies = function (left) {
    if (left === 0) bar.style.width = '100%';
  };

  Module.showFailure = function (text) {
    loading.hidden = true;
    showNotice('The game cannot start: ' + text);
  };
  Module.onAbort = function (what) {
    showNotice('The game stopped: ' + what + '. Reload the page to play again.');
  };
  Module.printErr = function (text) { console.warn(text); };

  // --- One tab owns the save ------------------------------------------------------------------
  // A second tab of the game on this site would write the same files over the first one's; it
  // says so and waits until the owner closes, then takes over.
  var OTHER_TAB = 'The game is open in another tab of this browser, which keeps the save. ' +
                  'Close that tab: the game starts here as soon as it is closed.';

  function holdWebLock(granted) {
    navigator.locks.request(LOCK_NAME, { ifAvailable: true }, function (lock) {
      if (lock) {
        granted();
        return new Promise(function () {});  // held while this page lives
      }
      showNotice(OTHER_TAB);
      navigator.locks.request(LOCK_NAME, function () {
        showNotice('');
        granted();
        return new Promise(function () {});
      });
      return undefined;
    });
  }

  // Where the Web Locks API is missing (a page served over plain HTTP from another host): an
  // owner's mark in localStorage, renewed every second and taken over once three seconds old.
  function holdStorageLock(granted) {
    var key = LOCK_NAME + '-owner';
    var me = Math.random().toString(36).slice(2) + Date.now().toString(36);
    function read() {
      try { return JSON.parse(localStorage.getItem(key)); } catch (e) { return null; }
    }
    function mark() { localStorage.setItem(key, JSON.stringify({ id: me, time: Date.now() })); }
    function attempt() {
      var owner = read();
      if (owner && owner.id !== me && Date.now() - owner.time < 3000) {
        showNotice(OTHER_TAB);
        setTimeout(attempt, 1000);
        return;
      }
      mark();
      // Another tab may have marked in the same moment: the last mark standing wins.
      setTimeout(function () {
        var now = read();
        if (!now || now.id !== me) { setTimeout(attempt, 1000); return; }
        showNotice('');
        setInterval(mark, 1000);
        window.addEventListener('pagehide', function () {
          var last = read();
          if (last && last.id === me) localStorage.removeItem(key);
        });
        granted();
      }, 250);
    }
    try {
      localStorage.getItem(key);
    } catch (e) {
      granted();  // no storage to coordinate through: nothing to share either
      return;
    }
    attempt();
  }

  Module.saveOwnership = navigator.locks ? 'web-locks' : 'local-storage';

  // --- The save folder in IndexedDB -----------------------------------------------------------
  var storing = false, storeAgain = false, storeError = '';
  Module.storeSaveFolder = function () {
    if (storing) { storeAgain = true; return; }
    storing = true;
    FS.syncfs(false, function (err) {
      storing = false;
      if (err) {
        storeError = String(err && err.message || err);
        showNotice('The browser did not store the save (' + storeError + '); the game retries at the next save.');
      } else if (storeError) {
        storeError = '';
        showNotice('');
      }
      if (storeAgain) { storeAgain = false; Module.storeSaveFolder(); }
    });
  };
  // For the test: every change so far has been handed to IndexedDB and stored.
  Module.saveFolderStored = function () { return !storing && !storeAgain && !storeError; };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    addRunDependency('save-folder');
    (Module.saveOwnership === 'web-locks' ? holdWebLock : holdStorageLock)(function () {
      FS.mkdir(SAVE_FOLDER);
      FS.mount(IDBFS, {}, SAVE_FOLDER);
      FS.syncfs(true, function (err) {
        if (err) {
          Module.showFailure('the save in this browser cannot be read (' + (err.message || err) + ')');
          return;
        }
        removeRunDependency('save-folder');
      });
    });
  });
  Module.postRun = Module.postRun || [];
  Module.postRun.push(function () {
    loading.hidden = true;
    Module.canvas.focus();
    Module.started = true;
  });

  // --- The page's life --------------------------------------------------------------------------
  document.addEventListener('visibilitychange', function () {
    if (Module.started) Module._herodefence_visible(document.visibilityState === 'visible' ? 1 : 0);
  });
  window.addEventListener('pagehide', function (event) {
    if (Module.started && !event.persisted) Module._herodefence_quit();
  });

  // --- Sound after the first press --------------------------------------------------------------
  // Browsers let a page play sound only once the player pressed something: SDL makes its audio
  // context suspended and resumes it on the first key, mouse or touch press.
  Module.audioState = function () {
    var sdl = Module.SDL2;
    return sdl && sdl.audioContext ? sdl.audioContext.state : 'none';
  };

  // --- The test hook: a line of the headless command language -----------------------------------
  Module.command = function (line) {
    var bytes = lengthBytesUTF8(line) + 1;
    var text = _malloc(bytes);
    stringToUTF8(line, text, bytes);
    try {
      return UTF8ToString(Module._herodefence_command(text));
    } finally {
      _free(text);
    }
  };
  // While held, the animation frames run none of the game's: only the commands do.
  Module.hold = function (held) { Module._herodefence_hold(held ? 1 : 0); };
  window.herodefence = Module;
})();
