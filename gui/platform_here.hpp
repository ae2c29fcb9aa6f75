#pragma once
// The platform table of the running system, with the user's home folder filled
// in; its paths are in the file system's own bytes.

#include "receipt/platform.hpp"

namespace gui {

receipt::PlatformMap platform_here();

}  // namespace gui
