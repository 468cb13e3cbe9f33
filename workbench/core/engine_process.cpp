#include "engine_process.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <new>
#include <signal.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <type_traits>
#include <unistd.h>

namespace tavrel::workbench {

namespace {

using engineclient::EngineArguments;

// The flag lives in memory shared by two processes: it must work without a lock.
static_assert(std::atomic<int>::is_always_lock_free);
static_assert(std::is_trivially_copyable_v<EngineArguments>);

struct SharedCall {
    std::atomic<int> done{0};
    EngineArguments arguments;
};

// One poll interval. With a descriptor of the child the wait ends early when the child ends,
// so a call that takes 3 ms does not cost 10; without one it is a plain sleep.
void wait_tick(int childFd) {
    if (childFd >= 0) {
        pollfd p{childFd, POLLIN, 0};
        if (poll(&p, 1, kPollMilliseconds) >= 0) return;
    }
    timespec t{0, kPollMilliseconds * 1000000L};
    while (nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
}

void wait_for(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

// True once the child has ended (and has been waited for).
bool child_ended(pid_t pid) {
    int status = 0;
    pid_t r;
    do {
        r = waitpid(pid, &status, WNOHANG);
    } while (r < 0 && errno == EINTR);
    return r == pid;
}

}  // namespace

ChildCall CallEngineInChildProcess(const engineclient::EngineClient& engine, EngineArguments& arguments,
                                   double waitSeconds, const std::function<bool()>& keepWaiting) {
    ChildCall result;
    void* memory = mmap(nullptr, sizeof(SharedCall), PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
        result.error = std::string("no shared memory for the engine call: ") + std::strerror(errno);
        return result;
    }
    auto* block = new (memory) SharedCall;
    block->arguments = arguments;

    const pid_t pid = fork();
    if (pid < 0) {
        result.error = std::string("cannot start the engine process: ") + std::strerror(errno);
        block->~SharedCall();
        munmap(memory, sizeof(SharedCall));
        return result;
    }
    if (pid == 0) {
        // The child runs the engine on the shared block and nothing else: no destructors, no
        // exit handlers, no flushing of the parent's buffers.
        engine.call(block->arguments);
        block->done.store(1, std::memory_order_release);
        _exit(0);
    }

    result.pid = pid;
#ifdef SYS_pidfd_open
    const int childFd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#else
    const int childFd = -1;
#endif
    const auto start = std::chrono::steady_clock::now();
    // Compared in floating-point seconds: no conversion of a huge or fractional setting to an
    // integer count can overflow or cut it.
    const std::chrono::duration<double> limit(waitSeconds > 0.0 ? waitSeconds : 0.0);
    bool ended = false;
    for (;;) {
        if (block->done.load(std::memory_order_acquire)) {
            result.outcome = ChildCallOutcome::Finished;
            break;
        }
        if (child_ended(pid)) {
            ended = true;
            result.outcome = block->done.load(std::memory_order_acquire) ? ChildCallOutcome::Finished
                                                                        : ChildCallOutcome::Crashed;
            break;
        }
        if (std::chrono::steady_clock::now() - start >= limit) {
            result.outcome = ChildCallOutcome::TimedOut;
            break;
        }
        if (keepWaiting && !keepWaiting()) {
            result.outcome = ChildCallOutcome::Broken;
            break;
        }
        wait_tick(childFd);
    }
    if (childFd >= 0) close(childFd);
    if (!ended) {
        if (result.outcome != ChildCallOutcome::Finished) kill(pid, SIGKILL);
        wait_for(pid);
    }
    if (result.outcome == ChildCallOutcome::Finished) arguments = block->arguments;
    block->~SharedCall();
    munmap(memory, sizeof(SharedCall));
    return result;
}

}  // namespace tavrel::workbench
