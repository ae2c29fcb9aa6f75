#pragma once
// The platform table of the running system, with the user's home folder filled
// in; its paths are in the file system's own bytes.

#include "platform_map.hpp"

namespace gui {

PlatformMap platform_here();

}  // namespace gui
