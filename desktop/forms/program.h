#pragma once
// The start of Qesp: what main.cpp does before the message loop, callable from tests.
#include <memory>

class TDM;
class TFvund1;

struct QespProgram {
    QespProgram();
    ~QespProgram();
    std::unique_ptr<TFvund1> Fvund1;
    std::unique_ptr<TDM> DM;
};

// The single-instance check first, before anything that can fail: while another Qesp runs, shows
// "Program şu an çalışmakta." and returns none, without a window. Otherwise takes the current folder as
// the start folder, sets the desktop's library rules and fixed formats, and creates Fvund1 (its
// FormCreate runs) and DM. Showing Fvund1 runs its FormShow.
std::unique_ptr<QespProgram> StartQesp();

// StartQesp and the message loop until the main window closes: the whole of main().
int RunQesp();
