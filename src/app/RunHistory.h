#pragma once
// The history of finished runs: one JSON line a run in the data directory, appended when a run
// ends, read back for the menu's history page and the history chart.

// The file's name inside the data directory; a save export carries it with the game's own files.
inline constexpr const char* kRunHistoryFileName = "runs.jsonl";
