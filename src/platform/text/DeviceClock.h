#pragma once
// The device clock: local date and time, injectable so tests can fix "now".
#include <memory>

#include "platform/text/DateTime.h"

namespace rf {

class DeviceClock {
  public:
    virtual ~DeviceClock() = default;
    // The local date and time of the device.
    virtual DateTime now() const = 0;

    // The clock the game uses (the system clock unless a test installed another).
    static DeviceClock& current();
    // Installs a clock; nullptr restores the system clock. Returns the previous one.
    static std::shared_ptr<DeviceClock> install(std::shared_ptr<DeviceClock> clock);
    // current().now()
    static DateTime localNow() { return current().now(); }
};

// The machine's clock in its local time zone.
class SystemClock final : public DeviceClock {
  public:
    DateTime now() const override;
};

// A clock that shows a set time until it is moved.
class FakeClock final : public DeviceClock {
  public:
    explicit FakeClock(DateTime start = *DateTime::fromParts(2024, 3, 5, 19, 4, 9)) : now_(start) {}
    DateTime now() const override { return now_; }
    void set(DateTime t) { now_ = t; }
    void advance(Duration d) { now_ = now_ + d; }

  private:
    DateTime now_;
};

// Installs a FakeClock for the lifetime of this object (tests), then restores the previous clock.
class ScopedFakeClock {
  public:
    explicit ScopedFakeClock(DateTime start = *DateTime::fromParts(2024, 3, 5, 19, 4, 9))
        : clock_(std::make_shared<FakeClock>(start)), previous_(DeviceClock::install(clock_)) {}
    ~ScopedFakeClock() { DeviceClock::install(previous_); }
    ScopedFakeClock(const ScopedFakeClock&) = delete;
    ScopedFakeClock& operator=(const ScopedFakeClock&) = delete;
    FakeClock& operator*() const { return *clock_; }
    FakeClock* operator->() const { return clock_.get(); }

  private:
    std::shared_ptr<FakeClock> clock_;
    std::shared_ptr<DeviceClock> previous_;
};

}  // namespace rf
