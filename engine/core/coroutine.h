#pragma once
// The coroutine header, wherever the standard library keeps it: the WebAssembly toolchain's
// library still has only the Coroutines TS version, which its compiler looks up in
// std::experimental. The engine names the types through std:: either way.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
