/*
 * Runs a callable in a forked child and polls it with WNOHANG about once a millisecond until it
 * exits or dies by a signal. If the time limit passes first, the child is killed with SIGKILL and
 * reaped. A failed fork or wait leaves the result NotStarted.
 */
#include "child_run.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <ctime>
#include <sys/wait.h>
#include <unistd.h>

namespace tavrel::fuzz {

ChildResult RunInChild(const std::function<int()>& body, double seconds) {
    ChildResult result;
    const pid_t pid = fork();
    if (pid < 0) return result;
    // _exit ends the child without running the parent's atexit handlers or flushing stdio buffers
    // it copied, so the child's status is the body's return value.
    if (pid == 0) _exit(body());

    const auto start = std::chrono::steady_clock::now();
    const std::chrono::duration<double> limit(seconds);
    int status = 0;
    for (;;) {
        const pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) break;
        if (r < 0 && errno != EINTR) return result;
        if (std::chrono::steady_clock::now() - start >= limit) {
            kill(pid, SIGKILL);
            // Waiting after SIGKILL reaps the child so it does not stay a zombie; EINTR just
            // retries.
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            result.end = ChildEnd::TimedOut;
            return result;
        }
        timespec pause{0, 1000000L};
        nanosleep(&pause, nullptr);
    }
    if (WIFSIGNALED(status)) {
        result.end = ChildEnd::Signalled;
        result.code = WTERMSIG(status);
    } else {
        result.end = ChildEnd::Exited;
        result.code = WEXITSTATUS(status);
    }
    return result;
}

}  // namespace tavrel::fuzz
