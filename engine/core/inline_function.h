/*
 * Construction moves or copies a callable into the buffer and stores two captureless lambdas that
 * remember its erased type: one calls it, the other moves or destroys it. Both pointers are set
 * and cleared together, so null means empty, and moving into another object leaves the source
 * empty.
 */
#pragma once
// A move-only callable kept in a fixed inline buffer: no heap, so waits and callbacks made
// during play cost nothing. Captures larger than the buffer fail to compile.
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, std::size_t Capacity = 48>
class InlineFunction;

template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
 public:
  InlineFunction() = default;
  InlineFunction(std::nullptr_t) {}

  // Shuts out InlineFunction itself: a non-const lvalue would otherwise prefer this template to
  // the deleted copy constructor.
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, InlineFunction>>>
  InlineFunction(F&& f) {
    using Fn = std::decay_t<F>;
    static_assert(sizeof(Fn) <= Capacity, "capture too large for InlineFunction");
    static_assert(alignof(Fn) <= alignof(std::max_align_t));
    new (buffer_) Fn(std::forward<F>(f));
    invoke_ = [](void* b, Args... args) -> R { return (*static_cast<Fn*>(b))(std::forward<Args>(args)...); };
    // With a null dst this only destroys src. Either way src ends up holding no object, so its
    // owner must clear both pointers or Reset would destroy it twice.
    manage_ = [](void* dst, void* src) {
      if (dst) new (dst) Fn(std::move(*static_cast<Fn*>(src)));
      static_cast<Fn*>(src)->~Fn();
    };
  }

  InlineFunction(InlineFunction&& o) noexcept { MoveFrom(o); }
  InlineFunction& operator=(InlineFunction&& o) noexcept {
    if (this != &o) {
      Reset();
      MoveFrom(o);
    }
    return *this;
  }
  InlineFunction(const InlineFunction&) = delete;
  InlineFunction& operator=(const InlineFunction&) = delete;
  ~InlineFunction() { Reset(); }

  explicit operator bool() const { return invoke_ != nullptr; }
  R operator()(Args... args) const { return invoke_(const_cast<unsigned char*>(buffer_), std::forward<Args>(args)...); }

  void Reset() {
    if (manage_) manage_(nullptr, buffer_);
    invoke_ = nullptr;
    manage_ = nullptr;
  }

 private:
  // Needs this buffer empty, since it constructs there without destroying anything first.
  void MoveFrom(InlineFunction& o) {
    if (!o.invoke_) return;
    o.manage_(buffer_, o.buffer_);
    invoke_ = o.invoke_;
    manage_ = o.manage_;
    o.invoke_ = nullptr;
    o.manage_ = nullptr;
  }

  alignas(std::max_align_t) unsigned char buffer_[Capacity];
  R (*invoke_)(void*, Args...) = nullptr;
  void (*manage_)(void*, void*) = nullptr;
};

}  // namespace engine
