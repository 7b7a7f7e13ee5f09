#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <thread>
#include <vector>

// Hands the tasks 0 to taskCount - 1 out to up to the given number of
// threads, the calling thread one of them, each thread taking the next task
// as it finishes one. Each thread first makes a worker of its own with
// makeWorker(), which then does its tasks: worker(task). Returns when every
// task is done, rethrowing the first exception that a thread met.
template <class MakeWorker>
void ShareOutTasks(std::size_t taskCount, unsigned threads, MakeWorker makeWorker)
{
    const unsigned threadCount = static_cast<unsigned>(std::clamp<std::size_t>(taskCount, 1, std::max(1u, threads)));
    std::atomic<std::size_t> nextTask { 0 };
    std::vector<std::exception_ptr> failures(threadCount);
    const auto run = [&](unsigned thread) {
        try {
            auto worker = makeWorker();
            for (std::size_t task = nextTask++; task < taskCount; task = nextTask++)
                worker(task);
        } catch (...) {
            failures[thread] = std::current_exception();
        }
    };
    {
        std::vector<std::jthread> helpers;
        for (unsigned thread = 1; thread < threadCount; ++thread)
            helpers.emplace_back(run, thread);
        run(0);
    }
    for (const std::exception_ptr& failure : failures) {
        if (failure)
            std::rethrow_exception(failure);
    }
}
