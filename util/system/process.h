// The current user's name and sleeping.
#pragma once

#include <string>

namespace util {

// Returns the login name of the current user. The first successful answer is kept for the
// life of the process; while none was obtained the result is empty and the next call asks
// again. Not safe to call from several threads at once.
std::string CurrentUserName();

// Suspends the calling thread for `milliseconds`; 0 or a negative value returns at once.
void SleepMilliseconds(int milliseconds);

}  // namespace util
