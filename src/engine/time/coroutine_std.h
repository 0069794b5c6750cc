#pragma once
// The C++20 coroutine names in std. A standard library that still keeps them
// under std::experimental (LLVM 14's, which the browser build compiles with)
// gets them mapped; everywhere else this is just <coroutine>.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
