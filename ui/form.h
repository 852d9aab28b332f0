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
// works on and the handlers, methods of its own, that its description may bind by name.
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
    template <class F>
    void handler(const char *name, void (F::*method)(Object *sender))
    {
        F *form = owner<F>(name);
        m_notify[name] = [form, method](Object *sender) { (form->*method)(sender); };
    }
    template <class F>
    void handler(const char *name, void (F::*method)(Object *sender, MouseButton button, unsigned shift, int x, int y))
    {
        F *form = owner<F>(name);
        m_mouse[name] = [form, method](Object *sender, MouseButton button, unsigned shift, int x, int y) {
            (form->*method)(sender, button, shift, x, y);
        };
    }

private:
    friend class Form;
    explicit FormBinder(Form &form) : m_form(form) {}
    template <class F>
    F *owner(const char *name) const;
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
    // Tells a screen reader, once, what the player's last action did, whatever
    // has the keyboard; without a screen reader it costs nothing.
    void announce(const std::string &text);

    Object *findComponent(const std::string &name) const;

protected:
    virtual void declare(FormBinder &binder) = 0;

private:
    friend class Application;
    QWidget *window() const;
    QWidget *clientArea() const;
    // An empty window, for a class without a stored description when none is required.
    void buildEmpty();
    // Builds the controls, binds fields and handlers, then runs the creation handler.
    void load(const FormDescription &description);
    void createControls(const FormDescription &description);
    // Every component is found by its name, and no two share one.
    void addComponent(const char *name, std::unique_ptr<Object> component);
    void createMenu(const FormDescription &description);
    void bindEvents(const FormDescription &description, const FormBinder &binder);

    Application &m_application;
    std::unique_ptr<FormWindow> m_window;
    std::vector<std::unique_ptr<Object>> m_components;
    std::map<std::string, Object *> m_byName;
};

// A handler is a method of the window being built, whatever class declares it.
template <class F>
F *FormBinder::owner(const char *name) const
{
    auto *form = dynamic_cast<F *>(&m_form);
    if (!form)
        throw FormError(std::string("handler ") + name + " is not a method of this window");
    return form;
}
