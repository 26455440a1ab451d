#pragma once

#include <cstdint>

namespace script {

/// The stack grows down to this address; 0 while no script runs.
inline thread_local uintptr_t stackLimit = 0;

[[gnu::always_inline]] inline uintptr_t StackPointer()
{
    return reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
}

/// Whether the scripts' share of the stack has room for another call.
[[gnu::always_inline]] inline bool StackHasRoom()
{
    return StackPointer() >= stackLimit;
}

} // namespace script
