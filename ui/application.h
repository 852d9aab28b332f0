#pragma once

#include "ui/form.h"
#include "ui/random.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QApplication;

// The program's application object: the toolkit, the windows it owns, the
// run's one random source.
class Application
{
public:
    // Builds nothing yet: the switches come first, then initialize().
    // The stored descriptions it builds windows from: the program's own, or a
    // list of another program's (each found by its class name when a window of
    // that class is created). Two for the same class are refused.
    explicit Application(const std::vector<const FormDescription *> &formResources = programFormResources());
    ~Application();
    Application(const Application &) = delete;
    Application &operator=(const Application &) = delete;

    // What the toolkit must know before it starts: it scales by the screen's
    // density by whole factors only (wholescaling.h).
    static void prepareToolkit();

    // On: creating a window whose class has no stored description is an error.
    void setRequireDerivedFormResource(bool require) { m_requireFormResource = require; }
    // Builds the toolkit, or with one already running (tests) uses that one, and
    // gives the program its name and icon; once.
    void initialize();

    // Handlers of window class T that the class itself cannot name, because they
    // are defined in a room above it; bound with the class's own, before any
    // binding of its description is made.
    template <class T>
    void addHandlers(void (*declare)(T &form, FormBinder &binder))
    {
        m_handlers.emplace_back([declare](Form &form, FormBinder &binder) {
            if (auto *window = dynamic_cast<T *>(&form))
                declare(*window, binder);
        });
    }

    // Allocates the window, assigns the reference, then builds the window and runs
    // its creation handler. The first window created is the main window.
    template <class T>
    void createForm(T *&reference)
    {
        auto form = std::make_unique<T>(*this);
        T *created = form.get();
        reference = created;
        m_forms.push_back(std::move(form));
        try {
            build(*created);
        } catch (...) {
            reference = nullptr;
            discard(created);
            throw;
        }
    }

    // Shows the main window and delivers events until it closes.
    int run();
    Form *mainForm() const { return m_mainForm; }
    // The main window has closed: the event loop ends.
    void terminate();
    bool terminated() const { return m_terminated; }

    RandomSource &random() { return *m_random; }
    void setRandom(std::unique_ptr<RandomSource> random) { m_random = std::move(random); }

    // The stored descriptions of this program's windows.
    static std::vector<const FormDescription *> programFormResources();

private:
    friend class Form;
    const FormDescription *findFormResource(const std::string &className) const;
    void build(Form &form);
    void discard(Form *form);

    // The program reads no command line: the toolkit sees only the program's name.
    int m_toolkitArgc = 1;
    char m_toolkitName[8] = "velmora";
    std::array<char *, 2> m_toolkitArgv = {m_toolkitName, nullptr};
    std::unique_ptr<QApplication> m_ownToolkit;
    std::vector<std::unique_ptr<Form>> m_forms;
    std::vector<std::function<void(Form &, FormBinder &)>> m_handlers;
    std::vector<const FormDescription *> m_formResources;
    std::unique_ptr<RandomSource> m_random;
    Form *m_mainForm = nullptr;
    bool m_requireFormResource = false;
    bool m_initialized = false;
    bool m_terminated = false;
};
