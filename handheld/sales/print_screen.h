#pragma once
// Gives the print room the screen it shows its messages on and waits with (every form that prints
// calls it when it is made).
void InstallPrintScreen();
