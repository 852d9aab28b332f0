#pragma once

#include "ui/control.h"
#include "ui/formdescription.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class Application;
class FormWindow;
class MenuItem;
class QWidget;
class Timer;

// Raised when a window cannot be built from its stored description.
class FormError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class Form;

// What a window class declares to its loader: the field of each control it
// works on and the handlers its description may bind by name.
class FormBinder
{
public:
    template <class C>
    void field(const char *name, C *&reference)
    {
        reference = dynamic_cast<C *>(find(name));
        if (!reference)
            throw FormError(std::string("no control of the right kind for field ") + name);
    }
    void handler(const char *name, NotifyEvent event) { m_notify[name] = std::move(event); }
    void handler(const char *name, MouseEvent event) { m_mouse[name] = std::move(event); }

private:
    friend class Form;
    explicit FormBinder(Form &form) : m_form(form) {}
    Object *find(const std::string &name) const;
    // The handler a description binds to owner's event; an unknown name is refused.
    const NotifyEvent &notifyHandler(const char *name, const char *owner) const;
    const MouseEvent &mouseHandler(const char *name, const char *owner) const;

    Form &m_form;
    std::map<std::string, NotifyEvent> m_notify;
    std::map<std::string, MouseEvent> m_mouse;
};

// A top-level window built from its class's stored description. Its client
// area lies below the menu bar; controls keep the places they are given.
class Form : public Object
{
public:
    explicit Form(Application &application);
    ~Form() override;
    Form(const Form &) = delete;
    Form &operator=(const Form &) = delete;

    // The name under which the class's stored description is found.
    virtual const char *className() const = 0;

    Application &application() const { return m_application; }

    std::string caption() const;
    // The main window's closing ends the program; any other window only hides.
    void close();
    // Makes the window visible and brings it to the front.
    void show();
    void hide();
    bool visible() const;

    // For the layer and for tests: the Qt window and its client area.
    QWidget *window() const;
    QWidget *clientArea() const;
    Object *findComponent(const std::string &name) const;

protected:
    virtual void declare(FormBinder &binder) = 0;

private:
    friend class Application;
    // An empty window, for a class without a stored description when none is required.
    void buildEmpty();
    // Builds the controls, binds fields and handlers, then runs the creation handler.
    void load(const FormDescription &description);
    void createControls(const FormDescription &description);
    void createMenu(const FormDescription &description);
    void bindEvents(const FormDescription &description, const FormBinder &binder);

    Application &m_application;
    std::unique_ptr<FormWindow> m_window;
    std::vector<std::unique_ptr<Object>> m_components;
    std::map<std::string, Object *> m_byName;
};
