#pragma once
// handheld/main.cpp: install the screen host, then `return StartPvorka();`.

// The terminal's side of paths, its number formats and its library's event rules (tests call it too).
void PreparePvorka();
// While another program runs on the same day files (the terminal's \Vorka\ folder, whatever path reaches
// it), shows "PROGRAM SU AN CALISMAKTA" and returns without a window; a root or a \Vorka\ it cannot read,
// "KLASOR OKUNAMIYOR  >>  " and the folder. Otherwise holds the folder's lock for the life of the process,
// builds the main form, runs the message loop until it closes and frees the form.
int StartPvorka();
