// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Form.h"

#include "FormAccessible.h"
#include "FormWindow.h"
#include "ScreenPixelFrame.h"
#include "toolkit/Application.h"
#include "toolkit/ComponentClasses.h"
#include "toolkit/Control.h"
#include "toolkit/QStringText.h"
#include "toolkit/WindowDefinition.h"
#include "translation/Tr.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

using translation::Filled;
using translation::Tr;

// Builds a window from its definition and keeps it in step with Qt. ReadDefinition fixes the
// scale, applies the form's settings, binds its events and makes the controls; work that needs the
// finished set of controls comes after that. Qt's events return through FormWindow: showing leads
// to the first focus and to fitting the frame, closing leads to HandleClose. Names in the
// definition are matched against what DeclareMembers puts in the table, and a mismatch stops the
// reading with the place in the source.
void FormWindow::closeEvent(QCloseEvent* event) {
    form_.HandleClose(event);
}

bool FormWindow::event(QEvent* event) {
    // The base class goes first, so the form acts on the state Qt has already brought up to date.
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::Show:
        form_.FocusFirstStop();
        form_.FitFrame();
        break;
    // The window manager may add its frame some time after the show, so each move or resize gives
    // FitFrame another try.
    case QEvent::Move:
    case QEvent::Resize:
        form_.FitFrame();
        break;
    default:
        break;
    }
    return handled;
}

// Makes only the empty window; ReadDefinition must follow as a separate call, because the virtual
// ApplySetting it uses would not reach a derived class from inside this constructor.
TForm::TForm(std::string definitionPath)
    : definitionPath_(std::move(definitionPath)), window_(std::make_unique<FormWindow>(*this)) {
    InstallFormAccessible();
    auto* scroll = new QScrollArea(window_.get());
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // Only the controls take the focus.
    scroll->setFocusPolicy(Qt::NoFocus);
    // The scroll area takes ownership in setWidget, so client_ is a plain pointer that lives as
    // long as the window. The area stretches it with the window, but not below the minimum size
    // set in UpdateClientExtent.
    client_ = new QWidget;
    scroll->setWidget(client_);
    scroll->viewport()->setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    // The user may make the window smaller than the controls; the client area then scrolls.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addWidget(scroll);
}

TForm::~TForm() {
    // Controls delete their own widgets, so they go while the window that holds those widgets
    // still exists; window_ is destroyed only after this body.
    DestroyComponents();
}

std::string TForm::Caption() const {
    return FromQString(window_->windowTitle());
}

void TForm::SetCaption(const std::string& caption) {
    window_->setWindowTitle(ToQString(caption));
}

QWidget* TForm::Window() const {
    return window_.get();
}

QWidget* TForm::ClientArea() const {
    return client_;
}

void TForm::Show() {
    window_->show();
}

void TForm::Close() {
    window_->close();
}

bool TForm::Visible() const {
    return window_->isVisible();
}

// The default declares nothing, so any event named in the definition then fails for want of a
// handler.
void TForm::DeclareMembers(FormMembers&) {}

namespace {

Qt::WindowFlags BorderIcons(const Setting& setting) {
    // CustomizeWindowHint switches off Qt's default frame buttons, so the frame asks only for
    // those listed; an empty list leaves a bare title bar.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    for (int i = 0; i < setting.Count(); ++i) {
        const std::string& icon = setting.Word(i);
        if (icon == "system-menu") {
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        } else if (icon == "minimize") {
            flags |= Qt::WindowMinimizeButtonHint;
        } else if (icon == "maximize") {
            flags |= Qt::WindowMaximizeButtonHint;
        } else {
            setting.Fail(Filled(Tr("toolkit", "there is no frame button \"%1\""), icon));
        }
    }
    return flags;
}

// A point given in the screen's own pixels, in Qt's lengths, which a screen of more than one
// device pixel a pixel scales; each screen keeps its corner where its pixels put it.
QPoint FromScreenPixels(QPoint point) {
    // The screen's area in its own pixels: the corner stays and only the size is scaled. A 960 by
    // 540 screen at (1920, 0) with a ratio of 2 covers 1920 by 1080 from that corner.
    const auto pixels = [](const QScreen* screen) {
        return QRect(screen->geometry().topLeft(),
                     screen->geometry().size() * screen->devicePixelRatio());
    };
    const QList<QScreen*> screens = QGuiApplication::screens();
    const auto holding = std::find_if(screens.begin(), screens.end(), [&](const QScreen* screen) {
        return pixels(screen).contains(point);
    });
    // A point on none of the screens is converted by the primary screen's ratio, and with no
    // screen at all it is returned unchanged.
    const QScreen* screen = holding != screens.end() ? *holding : QGuiApplication::primaryScreen();
    if (!screen) {
        return point;
    }
    const QPoint corner = screen->geometry().topLeft();
    // Only the distance from the corner is divided: with the corner at (1920, 0) and a ratio of 2,
    // (2120, 100) becomes (2020, 50).
    return corner + (point - corner) / screen->devicePixelRatio();
}

} // namespace

// False means that the key is unknown, which ReadDefinition turns into a failure; a known key with
// a bad value fails here, at the setting itself.
bool TForm::ApplySetting(const Setting& setting) {
    const std::string& key = setting.Key();
    if (key == "caption") {
        setting.ExpectCount(1);
        window_->setWindowTitle(QString::fromUtf8(setting.String(0)));
    } else if (key == "position") {
        setting.ExpectCount(2);
        // Kept as given, because FitFrame places the window again once the frame around it is
        // known.
        storedCorner_ = QPoint(setting.Integer(0), setting.Integer(1));
        window_->move(FromScreenPixels(*storedCorner_));
    } else if (key == "size") {
        setting.ExpectCount(2);
        // This size includes the frame, while resize sets the area inside it. The window is
        // therefore too large by the frame until FitFrame takes the margins off.
        outerSize_ = QSize(setting.Pixels(0), setting.Pixels(1));
        if (outerSize_.width() <= 0 || outerSize_.height() <= 0) {
            setting.Fail(Filled(Tr("toolkit", "the size must be positive")));
        }
        window_->resize(outerSize_);
    } else if (key == "border") {
        setting.ExpectCount(1);
        if (setting.Word(0) != "sizeable") {
            setting.Fail(
                Filled(Tr("toolkit", "the only border is the one the user can resize (sizeable)")));
        }
    } else if (key == "border-icons") {
        // Qt hides a window whose flags change, so this has to come before Show.
        window_->setWindowFlags(BorderIcons(setting));
    } else if (key == "color") {
        setting.ExpectCount(1);
        if (setting.Word(0) != "button-face") {
            setting.Fail(Filled(Tr("toolkit", "the only colour is button-face")));
        }
        QPalette palette = window_->palette();
        palette.setColor(QPalette::Window, palette.color(QPalette::Button));
        window_->setPalette(palette);
    } else if (key == "font") {
        setting.ExpectCount(2);
        if (setting.Integer(1) >= 0) {
            setting.Fail(
                Filled(Tr("toolkit", "the font's height is given as a negative number of pixels")));
        }
        QFont font(QString::fromUtf8(setting.String(0)));
        font.setStyleHint(QFont::SansSerif);
        // The definition gives the height as a negative number, so -12 at a scale of 2 becomes 24
        // pixels. The lower bound of 1 is there because Qt refuses a pixel size of zero.
        font.setPixelSize(std::max(1, -setting.Pixels(1)));
        window_->setFont(font);
    } else if (key == "design-dpi") {
        // ReadDefinition has already used the value; the key is accepted here only so that it does
        // not count as unknown.
        setting.ExpectCount(1);
    } else if (key == "scroll-bars") {
        setting.ExpectCount(1);
        const std::string& bars = setting.Word(0);
        if (bars != "auto" && bars != "none") {
            setting.Fail(Filled(Tr("toolkit", "scroll bars: expected auto or none")));
        }
        // The client area's parent is the scroll area's viewport, and the viewport's parent is the
        // scroll area. Another widget put between them would make this cast wrong.
        auto* scroll = static_cast<QScrollArea*>(client_->parentWidget()->parentWidget());
        const auto policy = bars == "auto" ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
        scroll->setHorizontalScrollBarPolicy(policy);
        scroll->setVerticalScrollBarPolicy(policy);
    } else {
        return false;
    }
    return true;
}

void TForm::ReadDefinition() {
    // Until the form's block has been read there is no name or line to give, so the path alone
    // stands for the place.
    readingSite_ = definitionPath_;
    const WindowDefinition definition = ReadWindowDefinition(definitionPath_);
    const BlockDefinition& form = definition.form;
    SetName(form.name);
    className_ = form.kind;
    readingSite_ = form.name + " (" + definition.source + ":" + std::to_string(form.line) + ")";

    // The density may stand anywhere among the settings, so it is looked for before the others are
    // applied: their lengths depend on it.
    for (const Setting& setting : form.settings) {
        if (setting.Key() == "design-dpi") {
            designDpi_ = setting.Integer(0);
            if (designDpi_ <= 0) {
                setting.Fail(Filled(Tr("toolkit", "the density must be positive")));
            }
        }
    }
    // A design density of 96 on a screen of 144 gives 1.5, so a length of 100 becomes 150.
    scale_ = static_cast<double>(window_->logicalDpiY()) / designDpi_;

    FormMembers members;
    DeclareMembers(members);
    // Each setting is copied, since SetScale changes it and the definition is const.
    for (Setting setting : form.settings) {
        setting.SetScale(scale_);
        if (!ApplySetting(setting)) {
            setting.Fail(Filled(Tr("toolkit", "the window has no such setting")));
        }
    }
    BindFormEvents(form, members);
    const auto controlSite = [&](const BlockDefinition& control) {
        return form.name + "." + control.name + " (" + definition.source + ":" +
               std::to_string(control.line) + ")";
    };
    for (const BlockDefinition& control : definition.controls) {
        readingSite_ = controlSite(control);
        ReadControl(control, members);
    }
    // Once every control is made: a label may name one that comes after it.
    for (const BlockDefinition& control : definition.controls) {
        readingSite_ = controlSite(control);
        FindComponent(control.name)->Loaded();
    }
    readingSite_ = form.name + " (" + definition.source + ":" + std::to_string(form.line) + ")";
    // ReadControl binds a declared field when it meets the control of that name. A field whose
    // control never came up would stay unbound unnoticed, so the names are checked from this side
    // too.
    for (const std::string& name : members.ControlNames()) {
        if (!FindComponent(name)) {
            FailDefinition(
                definition.source, form.line,
                Filled(Tr("toolkit", "the definition has no control \"%1\", which %2 declares"),
                       name, className_));
        }
    }
    for (const auto& [name, accessibleName] : members.AccessibleNames()) {
        // Null means either that no component has this name or that the one found is not a
        // TControl.
        auto* control = dynamic_cast<TControl*>(FindComponent(name));
        if (!control) {
            FailDefinition(
                definition.source, form.line,
                Filled(Tr("toolkit", "the definition has no control \"%1\", which %2 names"), name,
                       className_));
        }
        // This comes after Loaded, so a declared name replaces the one a label gave its control
        // there.
        control->SetAccessibleName(accessibleName);
    }
    ApplyTabOrder();
    // Measured last, because labels take their final size in Loaded.
    UpdateClientExtent();
}

// Close handlers have a table of their own, since they also receive the action to change. The
// handler found is copied into the form, as the table lives only while ReadDefinition runs.
void TForm::BindFormEvents(const BlockDefinition& block, const FormMembers& members) {
    const std::string& source = definitionPath_;
    for (const EventBinding& event : block.events) {
        if (event.event == "create") {
            const TNotifyEvent* handler = members.FindHandler(event.handler);
            if (!handler) {
                FailDefinition(
                    source, event.line,
                    Filled(Tr("toolkit", "%1 has no handler \"%2\""), className_, event.handler));
            }
            OnCreate = *handler;
        } else if (event.event == "close") {
            const TCloseEvent* handler = members.FindCloseHandler(event.handler);
            if (!handler) {
                FailDefinition(source, event.line,
                               Filled(Tr("toolkit", "%1 has no close handler \"%2\""), className_,
                                      event.handler));
            }
            OnClose = *handler;
        } else {
            FailDefinition(source, event.line,
                           Filled(Tr("toolkit", "the window has no event \"%1\""), event.event));
        }
    }
}

// The component is named and given its settings and events before it is bound to the form's field,
// so the field receives a configured control; only Loaded is still to come.
void TForm::ReadControl(const BlockDefinition& block, const FormMembers& members) {
    const std::string& source = definitionPath_;
    // The form is passed as owner, which lets TControl's constructor put the widget into the
    // client area.
    TComponent* control = InsertComponent(CreateComponent(block.kind, this));
    control->SetName(block.name);
    for (Setting setting : block.settings) {
        setting.SetScale(scale_);
        if (!control->ApplySetting(setting)) {
            setting.Fail(Filled(Tr("toolkit", "%1 has no such setting"), block.kind));
        }
    }
    for (const EventBinding& event : block.events) {
        const TNotifyEvent* handler = members.FindHandler(event.handler);
        if (!handler) {
            FailDefinition(
                source, event.line,
                Filled(Tr("toolkit", "%1 has no handler \"%2\""), className_, event.handler));
        }
        if (!control->BindEvent(event.event, *handler)) {
            FailDefinition(
                source, event.line,
                Filled(Tr("toolkit", "%1 has no event \"%2\""), block.kind, event.event));
        }
    }
    // A control without a declared field is allowed; only a field of the wrong kind fails.
    if (const FormMembers::Binder* bind = members.FindControl(block.name)) {
        if (!(*bind)(control)) {
            FailDefinition(
                source, block.line,
                Filled(Tr("toolkit", "the field \"%1\" is declared of another kind than %2"),
                       block.name, block.kind));
        }
    }
}

// Components with a negative place are left out. The stable sort keeps equal places in component
// order: B at 1, A at 0 and C at 1 give A, B, C.
std::vector<TControl*> TForm::TabStops() const {
    std::vector<TControl*> stops;
    for (int i = 0; i < ComponentCount(); ++i) {
        auto* control = dynamic_cast<TControl*>(Components(i));
        if (control && control->TabOrder() >= 0) {
            stops.push_back(control);
        }
    }
    std::stable_sort(stops.begin(), stops.end(), [](const TControl* a, const TControl* b) {
        return a->TabOrder() < b->TabOrder();
    });
    return stops;
}

void TForm::ApplyTabOrder() {
    const std::vector<TControl*> stops = TabStops();
    // Qt links two widgets at a time, so the pairs must run from front to back: A to B, then B to
    // C. With fewer than two stops there is nothing to link.
    for (std::size_t i = 1; i < stops.size(); ++i) {
        QWidget::setTabOrder(stops[i - 1]->Widget(), stops[i]->Widget());
    }
}

void TForm::FocusFirstStop() {
    // This runs at every show, so a window shown again keeps the focus where it was.
    if (window_->focusWidget()) {
        return;
    }
    // Qt would start at the first widget made that takes the focus, whatever its place.
    for (TControl* stop : TabStops()) {
        QWidget* widget = stop->Widget();
        // A stop that is hidden, disabled or not reachable by Tab is passed over; if none is left,
        // the focus stays as Qt has it.
        if (widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus)) {
            widget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void TForm::UpdateClientExtent() {
    QSize extent(0, 0);
    for (int i = 0; i < ComponentCount(); ++i) {
        const auto* control = dynamic_cast<const TControl*>(Components(i));
        // Asks isHidden and not isVisible, because no child counts as visible until the form is
        // shown.
        if (control && !control->Widget()->isHidden()) {
            // QRect's right() is the last column inside: a control at 10 that is 100 wide gives
            // 109 and needs 110 pixels.
            extent = extent.expandedTo(
                QSize(control->BoundsRect().right() + 1, control->BoundsRect().bottom() + 1));
        }
    }
    client_->setMinimumSize(extent);
}

void TForm::RunOnCreate() {
    if (OnCreate) {
        // A failing handler is reported and the form stays as it is.
        DispatchEvent([this] { OnCreate(this); });
    }
}

void TForm::HandleClose(QCloseEvent* event) {
    TCloseAction action = TCloseAction::caHide;
    // A failing close handler is reported, and the close goes on with the action as it stands:
    // the user can always leave the program.
    if (OnClose) {
        DispatchEvent([&] { OnClose(this, action); });
    }
    switch (action) {
    case TCloseAction::caNone:
        event->ignore();
        break;
    case TCloseAction::caMinimize:
        // The close must be refused, or Qt would hide the window instead of leaving it minimized.
        event->ignore();
        window_->showMinimized();
        break;
    // Both actions take the same path here: Qt hides the window and the application object, if
    // there is one, is told.
    case TCloseAction::caHide:
    case TCloseAction::caFree:
        event->accept();
        if (Application) {
            Application->FormClosed(this);
        }
        break;
    }
}

void TForm::FitFrame() {
    if (!window_->isVisible() || !outerSize_.isValid()) {
        return;
    }
    const QRect inner = window_->geometry();
    const QRect outer = window_->frameGeometry();
    // A frame of 8 pixels at the left, right and bottom and 31 at the top turns an outer size of
    // 800 by 600 into 784 by 561 inside.
    const QMargins margins(inner.left() - outer.left(), inner.top() - outer.top(),
                           outer.right() - inner.right(), outer.bottom() - inner.bottom());
    // Empty margins mean that no frame is there yet, so a later event tries again. Once fitted,
    // the size belongs to the user and is not touched.
    if (frameFitted_ || margins.isNull()) {
        return;
    }
    // Set before the resize, whose own event leads back into this method.
    frameFitted_ = true;
    window_->resize(outerSize_.shrunkBy(margins));
    // The move in ApplySetting came before the frame was known, so the corner is applied once
    // more.
    if (storedCorner_) {
        PlaceFrameInScreenPixels(*window_, *storedCorner_);
    }
}
