// The current instance of a class, as a weak handle: an object that derives from
// Current<T> becomes T's current instance when it is constructed (or later, through
// makeCurrent()), and the handle is cleared when that object is destroyed or releases it, so a
// stale pointer is never handed out. Callers check current() before use.
//
//   class PraiseDisplay : public eng::Behaviour, public eng::Current<PraiseDisplay> { ... };
//   if (PraiseDisplay* p = PraiseDisplay::current()) p->show();
#pragma once

namespace eng {

template <class T>
class Current {
 public:
  // The current instance, or nullptr when there is none.
  static T* current() { return static_cast<T*>(current_); }

  Current(const Current&) = delete;
  Current& operator=(const Current&) = delete;

 protected:
  // `becomeCurrent` false leaves the handle alone until makeCurrent() is called (for objects
  // that take over only once they wake or are enabled).
  explicit Current(bool becomeCurrent = true) {
    if (becomeCurrent) makeCurrent();
  }
  ~Current() { releaseCurrent(); }

  void makeCurrent() { current_ = this; }
  // Clears the handle if this object holds it.
  void releaseCurrent() {
    if (current_ == this) current_ = nullptr;
  }
  bool isCurrent() const { return current_ == this; }

 private:
  // Kept as the base pointer: the handle is set while T is still being constructed and cleared
  // after T's part is destroyed, when a cast to T would not be valid; current() casts once T is
  // whole.
  static inline Current* current_ = nullptr;
};

}  // namespace eng
