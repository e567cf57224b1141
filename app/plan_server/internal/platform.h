// The operating-system services of app/plan_server, behind one header: platform_linux.cc is
// the only file of the folder that calls them.
#pragma once

#include <cstddef>

namespace app::plan_server_platform {

// Fills `size` bytes at `bytes` from the system's cryptographic random source, waiting until
// it is seeded. Returns false when the source fails (errno says why).
bool FillRandom(unsigned char* bytes, std::size_t size);

}  // namespace app::plan_server_platform
