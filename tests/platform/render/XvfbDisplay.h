#pragma once
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/host/Display.h"

namespace rf::test {

// A display for window tests: the one in DISPLAY when it works, else a private Xvfb started on
// a free display number (Xvfb picks it and reports it through -displayfd). The server stops
// when the test program ends.
class XvfbDisplay {
  public:
    static XvfbDisplay& get() {
        static XvfbDisplay display;
        return display;
    }
    bool ok() const { return ok_; }
    const std::string& why() const { return why_; }

    ~XvfbDisplay() {
        SDL_Quit();  // lets SDL release its D-Bus connection before leak checks run at exit
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
    }

  private:
    XvfbDisplay() {
        // Keep Mesa's software driver mapped for the whole run, so that allocations it makes and
        // never frees stay attributable to it in sanitizer reports instead of an unloaded module.
        dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
        if (displayAvailable(&why_)) {
            ok_ = true;
            return;
        }
        int fds[2];
        if (pipe(fds) != 0) {
            why_ = "no pipe for Xvfb";
            return;
        }
        pid_t pid = fork();
        if (pid < 0) {
            why_ = "cannot fork Xvfb";
            close(fds[0]);
            close(fds[1]);
            return;
        }
        if (pid == 0) {
            close(fds[0]);
            int devnull = open("/dev/null", O_WRONLY);
            if (devnull >= 0) {
                dup2(devnull, 1);
                dup2(devnull, 2);
            }
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten",
                   "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        pid_ = pid;
        close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c;
        while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) {
            why_ = "Xvfb did not start (is the xvfb package installed?)";
            return;
        }
        setenv("DISPLAY", (":" + number).c_str(), 1);
        ok_ = displayAvailable(&why_);
    }

    bool ok_ = false;
    std::string why_;
    pid_t pid_ = -1;
};

}  // namespace rf::test
