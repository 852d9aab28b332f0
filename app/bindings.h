#pragma once

class FormBinder;
class TfVelmora;

// Binds the main window's menu commands (Application::addHandlers).
void declareMenuCommands(TfVelmora &window, FormBinder &binder);
