#pragma once

#include <utility>

// Runs its function when it goes out of scope, on a return and on an
// exception alike: the steps that must follow a read or a write however it
// ended. The function must not throw.
template <typename TFunction> class TOnExit {
public:
    explicit TOnExit(TFunction function)
        : function_(std::move(function))
    {
    }
    ~TOnExit() { function_(); }

    TOnExit(const TOnExit &) = delete;
    TOnExit &operator=(const TOnExit &) = delete;

private:
    TFunction function_;
};
