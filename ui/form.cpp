#include "ui/form.h"
#include "ui/accessibility.h"
#include "ui/application.h"
#include "ui/button.h"
#include "ui/edit.h"
#include "ui/graphichost.h"
#include "ui/keyboard.h"
#include "ui/label.h"
#include "ui/mainmenu.h"
#include "ui/memo.h"
#include "ui/menuitem.h"
#include "ui/shape.h"
#include "ui/storedlook.h"
#include "ui/timer.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCloseEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QWindow>

#include <algorithm>
#include <set>
#include <string_view>

// Carries the window's close event back to the form. The form owns this window and destroys it in
// its own destructor, so the reference outlives every event the window receives.
class FormWindow final : public QMainWindow
{
public:
    explicit FormWindow(Form &form) : m_form(form) {}

protected:
    void closeEvent(QCloseEvent *event) override
    {
        // A window that is not the main one only hides; the main one ends the program.
        event->accept();
        Application &application = m_form.application();
        if (application.mainForm() == &m_form)
            application.terminate();
    }

private:
    Form &m_form;
};

// The client area keeps its height when the menu bar takes another than the
// window was sized for: as it is first laid out, and when the desktop's menu
// font changes while the game runs. The window grows or shrinks with the bar.
class ClientAreaKeeper final : public QObject
{
public:
    ClientAreaKeeper(QMenuBar *bar, QWidget *window, int sizedFor)
        : QObject(bar), m_window(window), m_sizedFor(sizedFor)
    {
        bar->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Resize)
            return false;
        const int height = static_cast<QResizeEvent *>(event)->size().height();
        const int change = height - m_sizedFor;
        m_sizedFor = height;
        if (change != 0)
            m_window->resize(m_window->width(), m_window->height() + change);
        return false;
    }

private:
    QWidget *m_window;
    int m_sizedFor;
};

Object *FormBinder::find(const std::string &name) const { return m_form.findComponent(name); }

// Shared lookup for both kinds of handler. The reference returned points into the binder's map,
// and the binder is a local of load, so it must be used before load returns.
template <class Event>
static const Event &boundHandler(const std::map<std::string, Event> &handlers, const char *name, const char *owner)
{
    const auto found = handlers.find(name);
    if (found == handlers.end())
        throw FormError(std::string("unknown handler ") + name + " bound to " + owner);
    return found->second;
}

const NotifyEvent &FormBinder::notifyHandler(const char *name, const char *owner) const
{
    return boundHandler(m_notify, name, owner);
}

const MouseEvent &FormBinder::mouseHandler(const char *name, const char *owner) const
{
    return boundHandler(m_mouse, name, owner);
}

// No window is made here: className and declare are pure virtual, and the derived class does not
// exist yet while this constructor runs. load or buildEmpty does it later.
Form::Form(Application &application) : m_application(application) {}

// Left to member order, m_components would be destroyed before m_window, because it is declared
// after it. The explicit reset turns that round.
Form::~Form()
{
    // The widgets go first: they refer to their control objects until then.
    m_window.reset();
}

std::string Form::caption() const { return m_window->windowTitle().toStdString(); }

// Goes through FormWindow's closeEvent, so closing the main form terminates the application.
void Form::close() { m_window->close(); }

// Whether the window system opens windows at the place they ask for (X11). A
// Wayland compositor places and may tile windows itself.
static bool windowSystemTakesStoredPlaces() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

void Form::show()
{
    // Where the compositor places windows itself, a secondary window tied to the
    // main one floats over it at its stored size, rather than being tiled beside it.
    const Form *main = m_application.mainForm();
    if (main && main != this && !windowSystemTakesStoredPlaces()) {
        m_window->winId();
        main->window()->winId();
        m_window->windowHandle()->setTransientParent(main->window()->windowHandle());
    }
    if (main && main != this)
        giveKeyboardBackWhenHidden(m_window.get(), main->window());
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

// Sends no close event, so hiding the main form, unlike closing it, does not terminate the
// application.
void Form::hide() { m_window->hide(); }

bool Form::visible() const { return m_window->isVisible(); }

QWidget *Form::window() const { return m_window.get(); }

QWidget *Form::clientArea() const { return m_window->centralWidget(); }

// Returns null for an unknown name. FormBinder's field relies on this: its cast of null stays null
// and raises the error.
Object *Form::findComponent(const std::string &name) const
{
    const auto found = m_byName.find(name);
    return found == m_byName.end() ? nullptr : found->second;
}

// The vector owns the component and the map only points to it. The pointer stays valid as the
// vector grows, since only the unique_ptr moves and not the object. The name is checked first, so
// a duplicate leaves both containers as they were.
void Form::addComponent(const char *name, std::unique_ptr<Object> component)
{
    if (m_byName.count(name))
        throw FormError(std::string("two components named ") + name);
    m_byName[name] = component.get();
    m_components.push_back(std::move(component));
}

// The close button comes with SystemMenu and has no bit of its own. The help window's value,
// SystemMenu alone, gives a title, a system menu and a close button, but no minimize or maximize
// button.
static Qt::WindowFlags windowFlags(unsigned borderIcons)
{
    Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint;
    if (borderIcons & unsigned(BorderIcon::SystemMenu))
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (borderIcons & unsigned(BorderIcon::Minimize))
        flags |= Qt::WindowMinimizeButtonHint;
    if (borderIcons & unsigned(BorderIcon::Maximize))
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

// Takes the object name from className, as there is no description to read it from. declare is not
// called here, so the form's fields stay unbound and no creation handler runs.
void Form::buildEmpty()
{
    m_window = std::make_unique<FormWindow>(*this);
    m_window->setObjectName(QString::fromUtf8(className()));
    m_window->setCentralWidget(new GraphicHost);
}

void Form::load(const FormDescription &description)
{
    m_window = std::make_unique<FormWindow>(*this);
    // Named as a designer names a window's top widget: after its class.
    m_window->setObjectName(QString::fromUtf8(description.className));
    m_window->setWindowFlags(windowFlags(description.borderIcons));
    m_window->setWindowTitle(QString::fromUtf8(description.caption));
    m_window->setCentralWidget(new GraphicHost);
    // The client area keeps its stored look on every desktop; the window beneath
    // it, its menu bar and what is marked to take the desktop's look do not.
    auto *style = createStoredStyle();
    style->setParent(m_window.get());
    giveStoredLook(m_window->centralWidget(),
                   storedFont(description.font.face, description.font.pixelHeight, description.font.monospaceFallback),
                   style);

    createControls(description);
    spreadStoredStyle(m_window->centralWidget());
    createMenu(description);
    for (const TimerDescription &timer : description.timers) {
        auto component = std::make_unique<Timer>(timer.name, m_window.get());
        component->setInterval(timer.interval);
        component->setEnabled(timer.enabled);
        addComponent(timer.name, std::move(component));
    }

    // The client area lies below the menu bar, whatever height the style gives it.
    int menuHeight = 0;
    if (!description.menu.empty()) {
        QMenuBar *bar = m_window->menuBar();
        menuHeight = bar->heightForWidth(description.clientWidth);
        if (menuHeight < 0)
            menuHeight = bar->sizeHint().height();
    }
    m_window->resize(description.clientWidth, description.clientHeight + menuHeight);
    m_window->move(description.left, description.top);
    if (!description.menu.empty())
        new ClientAreaKeeper(m_window->menuBar(), m_window.get(), menuHeight);

    FormBinder binder(*this);
    declare(binder);
    for (const auto &declareMore : m_application.m_handlers)
        declareMore(*this, binder);
    bindEvents(description, binder);

    if (description.onCreate)
        binder.notifyHandler(description.onCreate, description.className)(this);
}

// Lines end at '\n'; a last line without one still counts, an empty text has none.
static std::vector<std::string> splitLines(std::string_view text)
{
    std::vector<std::string> lines;
    // "a\n\nb" gives "a", "" and "b", while "a\n" gives only "a": cutting past the final break
    // leaves the text empty and ends the loop.
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

void Form::createControls(const FormDescription &description)
{
    std::vector<std::pair<int, QWidget *>> tabOrder;
    for (const ControlDescription &control : description.controls) {
        // Looked up once: a face that may be missing costs a search of the font database.
        const bool hasFont = control.font.face || control.font.pixelHeight > 0;
        const FontDescription &own = control.font;
        const QFont font = hasFont ? storedFont(own.face ? own.face : description.font.face,
                                                own.pixelHeight > 0 ? own.pixelHeight : description.font.pixelHeight,
                                                own.monospaceFallback)
                                   : QFont();
        // Over the client area, on the window itself, where the desktop's look reaches it.
        const bool desktopLook = control.flags & cfDesktopLook;
        if (desktopLook && !description.menu.empty())
            throw FormError(std::string("control ") + control.name
                            + " takes the desktop's look in a window with a menu bar above its client area");
        QWidget *client = desktopLook ? m_window.get() : m_window->centralWidget();
        std::unique_ptr<Control> component;
        switch (control.kind) {
        case ControlKind::Rectangle:
        case ControlKind::Circle: {
            auto shape = std::make_unique<Shape>(
                control.name, control.kind == ControlKind::Circle ? ShapeKind::Circle : ShapeKind::Rectangle, client);
            shape->setBrushColor(control.color);
            component = std::move(shape);
            break;
        }
        case ControlKind::Edit: {
            auto edit = std::make_unique<Edit>(control.name, client);
            edit->setText(control.text);
            edit->setReadOnly(control.flags & cfReadOnly);
            edit->setRightAligned(control.flags & cfRightAlign);
            edit->setColor(control.color);
            component = std::move(edit);
            break;
        }
        case ControlKind::Label: {
            auto label = std::make_unique<Label>(control.name, client);
            label->setBounds(control.left, control.top, control.width, control.height);
            label->setCaption(control.text);
            component = std::move(label);
            break;
        }
        case ControlKind::Memo: {
            auto memo = std::make_unique<Memo>(control.name, client);
            // The memo's line height follows its font: the font comes before the text.
            if (hasFont)
                memo->widget()->setFont(font);
            memo->setVerticalScrollBarAsNeeded(control.flags & cfVerticalScrollAsNeeded);
            memo->setLines(splitLines(control.text));
            memo->setReadOnly(control.flags & cfReadOnly);
            memo->setWordWrap(control.flags & cfWordWrap);
            memo->setColor(control.color);
            if (control.flags & cfScrollByWindowKeys)
                scrollByWindowKeys(static_cast<QAbstractScrollArea *>(memo->widget()));
            component = std::move(memo);
            break;
        }
        case ControlKind::Button: {
            auto button = std::make_unique<Button>(control.name, client);
            button->setCaption(control.text);
            if (control.flags & cfKeyboardPlay)
                makeKeyboardPlayable(static_cast<QPushButton *>(button->widget()));
            if (control.flags & cfCancel)
                pressWithEscape(static_cast<QPushButton *>(button->widget()));
            component = std::move(button);
            break;
        }
        }
        if (control.kind != ControlKind::Label)
            component->setBounds(control.left, control.top, control.width, control.height);
        if (control.flags & cfDisabled)
            component->setEnabled(false);
        if (auto *graphic = dynamic_cast<GraphicControl *>(component.get())) {
            // Drawn by the client area, in its font; it takes no focus.
            if (hasFont)
                throw FormError(std::string("graphic control ") + control.name + " cannot have a font of its own");
            if (control.accessibleName)
                graphic->setAccessibleName(control.accessibleName);
            addComponent(control.name, std::move(component));
            continue;
        }
        QWidget *widget = component->widget();
        if (hasFont && control.kind != ControlKind::Memo)
            widget->setFont(font);
        if (control.accessibleName)
            widget->setAccessibleName(QString::fromUtf8(control.accessibleName));
        // Tab reaches only tab stops; edit boxes and memos still take the focus by a click.
        const bool takesText = control.kind == ControlKind::Edit || control.kind == ControlKind::Memo;
        if (control.flags & cfTabStop)
            widget->setFocusPolicy(Qt::StrongFocus);
        else
            widget->setFocusPolicy(takesText ? Qt::ClickFocus : Qt::NoFocus);
        if (control.tabOrder >= 0)
            tabOrder.emplace_back(control.tabOrder, widget);

        addComponent(control.name, std::move(component));
    }
    std::stable_sort(tabOrder.begin(), tabOrder.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder[i - 1].second, tabOrder[i].second);
}

void Form::createMenu(const FormDescription &description)
{
    std::set<std::string> parents;
    for (const MenuItemDescription &item : description.menu)
        if (item.parent)
            parents.insert(item.parent);
    // A submenu whose every entry carries a mark is a group of which one is chosen.
    std::set<std::string> mixed;
    for (const MenuItemDescription &item : description.menu)
        if (item.parent && !item.showAlwaysCheckable)
            mixed.insert(item.parent);
    if (description.menu.empty())
        return;
    m_window->setMenuBar(newKeyboardMenuBar());
    // A desktop's global menu would take the bar out of the window, and the
    // client area would no longer lie below it.
    m_window->menuBar()->setNativeMenuBar(false);

    if (description.menuBar)
        addComponent(description.menuBar, std::make_unique<MainMenu>(description.menuBar, m_window->menuBar()));

    std::map<std::string, QMenu *> menus;
    for (const MenuItemDescription &item : description.menu) {
        const QString caption = QString::fromUtf8(item.caption);
        QMenu *parentMenu = nullptr;
        if (item.parent) {
            const auto found = menus.find(item.parent);
            if (found == menus.end())
                throw FormError(std::string("menu item ") + item.name + " comes before its parent");
            parentMenu = found->second;
        }
        QAction *action = nullptr;
        if (parents.count(item.name)) {
            QMenu *menu = parentMenu ? parentMenu->addMenu(caption) : m_window->menuBar()->addMenu(caption);
            menus[item.name] = menu;
            action = menu->menuAction();
        } else if (std::string(item.caption) == "-") {
            action = parentMenu ? parentMenu->addSeparator() : m_window->menuBar()->addSeparator();
        } else {
            action = parentMenu ? parentMenu->addAction(caption) : m_window->menuBar()->addAction(caption);
        }
        auto component = std::make_unique<MenuItem>(item.name, action);
        if (item.showAlwaysCheckable) {
            action->setCheckable(true);
            announceAsCheckEntry(action, item.parent && !mixed.count(item.parent) ? CheckEntryKind::RadioButton
                                                                                  : CheckEntryKind::CheckBox);
        }
        if (item.checked)
            component->setChecked(true);
        component->setEnabled(item.enabled);
        addComponent(item.name, std::move(component));
    }
    returnKeyboardFromMenus(m_window->menuBar());
    openFirstMenuWithF10(m_window->menuBar());
}

// Shapes take mouse handlers, buttons notify handlers. The binder keeps the two in separate maps,
// so a name declared with the other signature counts as unknown.
void Form::bindEvents(const FormDescription &description, const FormBinder &binder)
{
    for (const ControlDescription &control : description.controls) {
        if (!control.onEvent)
            continue;
        Object *component = findComponent(control.name);
        if (auto *shape = dynamic_cast<Shape *>(component)) {
            shape->onMouseDown = binder.mouseHandler(control.onEvent, control.name);
        } else if (auto *button = dynamic_cast<Button *>(component)) {
            button->onClick = binder.notifyHandler(control.onEvent, control.name);
        } else {
            throw FormError(std::string("control ") + control.name + " has no event to bind");
        }
    }
    // The cast holds because createMenu registered each item under this name as a MenuItem, and
    // addComponent refuses a second component of the same name.
    for (const MenuItemDescription &item : description.menu)
        if (item.onClick)
            static_cast<MenuItem *>(findComponent(item.name))->onClick = binder.notifyHandler(item.onClick, item.name);
    // The same holds for timers, which load registered as Timer objects.
    for (const TimerDescription &timer : description.timers)
        if (timer.onTimer)
            static_cast<Timer *>(findComponent(timer.name))->onTimer = binder.notifyHandler(timer.onTimer, timer.name);
}
