#pragma once
// handheld/main.cpp: install the screen host, then `return StartPvorka();`.

// The terminal's side of paths, its number formats and its library's event rules (tests call it too).
void PreparePvorka();
// Builds the main form, runs the message loop until it closes, frees the form.
int StartPvorka();
