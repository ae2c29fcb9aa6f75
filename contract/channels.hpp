#pragma once
// Keys of the host's queue and event mappings that the window and the worker
// share.

namespace contract {

inline constexpr const char* kChannelReceipt = "get_receipt";
inline constexpr const char* kChannelEnd = "end";

}  // namespace contract
