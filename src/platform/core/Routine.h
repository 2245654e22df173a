#pragma once
#include <coroutine>
#include <exception>
#include <string>

namespace rf {

// A stepping routine: a C++ coroutine that waits between steps with
//   co_await WaitForSeconds{0.5f};   // scaled game time, rounded up to whole frames
//   co_await NextFrame{};            // resumes in the next frame's delayed-call pass
// Start it with Component::startRoutine(body()). The body runs synchronously up to its first wait.
class Routine {
  public:
    struct promise_type {
        double waitSeconds = 0.0;  // what the last co_await asked for
        std::string errorText;     // set when the body threw
        bool failed = false;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

  private:
    Handle h_;
};

struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().waitSeconds = seconds; }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().waitSeconds = 0.0; }
    void await_resume() const noexcept {}
};

}  // namespace rf
