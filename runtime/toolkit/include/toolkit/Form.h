// SPDX-License-Identifier: GPL-3.0-or-later
// A top-level window made from a window definition (docs/window-definition.md), read when the
// application creates the form. A form class declares its controls and handlers by name in
// DeclareMembers; the definition binds to them.
#pragma once

#include "toolkit/Component.h"
#include "toolkit/FormMembers.h"

#include <QPoint>
#include <QSize>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QCloseEvent;
class QWidget;
class FormWindow;
class TControl;
struct BlockDefinition;

class TForm : public TComponent {
public:
    // `definitionPath` is a Qt resource (":/forms/TFORM1") or a file.
    explicit TForm(std::string definitionPath);
    ~TForm() override;

    TNotifyEvent OnCreate;
    // The action arrives as caHide; caNone keeps the window open. A failing handler is
    // reported and the close goes on with the action as it stood.
    TCloseEvent OnClose;

    const std::string& DefinitionPath() const { return definitionPath_; }
    std::string Caption() const;
    void SetCaption(const std::string& caption);

    // The top-level window, and the area inside it that holds the controls and scrolls.
    QWidget* Window() const;
    QWidget* ClientArea() const;
    // Screen dots per inch over the definition's design density.
    double Scale() const { return scale_; }

    void Show();
    // Asks the window to close, as its close box does.
    void Close();
    bool Visible() const;

    // caption, position, size, border, border-icons, color, font, design-dpi, scroll-bars;
    // events "create" and "close" are bound by the reader.
    bool ApplySetting(const Setting& setting) override;

protected:
    // Declares the controls and handlers that the definition binds by name.
    virtual void DeclareMembers(FormMembers& members);

private:
    friend class TApplication;
    friend class FormWindow;

    // Reads the definition, makes every control and binds the members; throws on any failure.
    void ReadDefinition();
    // Where the reading stands: "Form1.Agent1 (:/forms/TFORM1:40)".
    const std::string& ReadingSite() const { return readingSite_; }
    // Runs OnCreate through the failure report.
    void RunOnCreate();

    void ReadControl(const BlockDefinition& block, const FormMembers& members);
    void BindFormEvents(const BlockDefinition& block, const FormMembers& members);
    // The controls that have a place in the Tab order, in that order.
    std::vector<TControl*> TabStops() const;
    void ApplyTabOrder();
    // Unless the window has a focus already, gives it to the first stop that can take it.
    void FocusFirstStop();
    void UpdateClientExtent();
    void HandleClose(QCloseEvent* event);
    // Sizes the client so that the outer size, frame included, is as the definition stores.
    void FitFrame();

    std::string definitionPath_;
    std::unique_ptr<FormWindow> window_;
    QWidget* client_ = nullptr;
    double scale_ = 1.0;
    int designDpi_ = 96;
    QSize outerSize_;
    // The outer frame's corner as stored, in the screen's own pixels.
    std::optional<QPoint> storedCorner_;
    bool frameFitted_ = false;
    std::string className_;
    std::string readingSite_;
};
