/*
 * Counts the error and keeps its text, then logs it.
 */
#include "engine/RunErrors.h"

#include "engine/Log.h"

namespace engine {

void RunErrors::Report(std::string_view text) {
    ++count_;
    last_ = std::string(text);
    Log::Error("{0}", last_);
}

}  // namespace engine
