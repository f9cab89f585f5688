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
  static T* current() { return current_; }

  Current(const Current&) = delete;
  Current& operator=(const Current&) = delete;

 protected:
  // `becomeCurrent` false leaves the handle alone until makeCurrent() is called (for objects
  // that take over only once they wake or are enabled).
  explicit Current(bool becomeCurrent = true) {
    if (becomeCurrent) makeCurrent();
  }
  ~Current() { releaseCurrent(); }

  void makeCurrent() { current_ = static_cast<T*>(this); }
  // Clears the handle if this object holds it.
  void releaseCurrent() {
    if (current_ == static_cast<T*>(this)) current_ = nullptr;
  }
  bool isCurrent() const { return current_ == static_cast<const T*>(this); }

 private:
  static inline T* current_ = nullptr;
};

}  // namespace eng
