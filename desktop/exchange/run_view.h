#pragma once
// What a run of the export or the import shows while it goes on: the window implements it, the run calls
// it and knows no control.
#include <exception>
#include <string>
#include <vector>

namespace desktop {

class RunView {
public:
    virtual ~RunView() = default;
    // The progress lines under the window's fields: 1 what is being read, 2 what was written, 3 the
    // posting's record; shown and hidden as a pair (1 and 2).
    virtual void Line(int line, const std::string& text) = 0;
    virtual void ShowLines(bool shown) = 0;
    // A line that says the run waits for the server: shown, with its text, also where the run's lines are
    // hidden (the connect, before the rows); WaitLineEnds takes it away again unless the run has shown its
    // lines since.
    virtual void WaitLine(int line, const std::string& text) { Line(line, text); }
    virtual void WaitLineEnds(int line) {}
    // A message box; the run goes on once it is closed.
    virtual void Tell(const std::string& message) = 0;
    // A copy of the copy tool starts (its progress line shown) and ends (the line as it was).
    virtual void CopyStarts(const std::vector<std::string>& args) = 0;
    virtual void CopyEnds() = 0;
    // A wait with the window answering meanwhile.
    virtual void Wait(unsigned ms) = 0;
    // The lines just given drawn on the screen now; the run goes on at once, and no input is taken.
    virtual void Paint() = 0;
};

// What the window threw while it answered a run (a test's failure, say): the run undoes what it must and
// lets the window's own exception travel on, never taking it for a failure of its own.
struct WindowError {
    std::exception_ptr error;
};

// Calls the window; what it throws comes out as WindowError.
template <class Fn>
void AskWindow(Fn&& fn) {
    try {
        fn();
    } catch (const WindowError&) {
        throw;
    } catch (...) {
        throw WindowError{std::current_exception()};
    }
}

}  // namespace desktop
