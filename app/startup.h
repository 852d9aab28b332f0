#pragma once

class Application;

// The program's start-up before its event loop: descriptions required, the
// toolkit initialised, the main window and then the hidden help window created.
// The order matters: the first window created is the one whose closing ends the program.
void createVelmoraWindows(Application &application);
