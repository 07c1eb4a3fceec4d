/*
 * Builds the program's only window by hand at fixed pixel positions and drives a run of the
 * pendulum simulation. The constructor first makes the two drawing areas as picture boxes that
 * share the images owned by FrameBitmap and Plot. It then builds the control panel and the
 * information screen and connects the zero-interval RunTimer to RunPass. The button handlers only
 * change IsPaused, IsStopRequested and RunExists and then call UpdateRunTimer, which alone starts
 * or stops the timer. Each pass steps both pendulums with the current slider values, lets
 * DrawFrame paint into the shared images and repaints only the areas it reports as changed.
 */
#include "main_window.h"

#include <QAccessibleWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "look.h"
#include "picture_box.h"
#include "pictures.h"
#include "svg_picture.h"
#include "window_layout.h"
#include "wrapping_check_box.h"

namespace {

// Lighter than WindowColour, so the panels stand apart from the window background.
const QColor PanelColour(75, 75, 75);
// Applied before main calls showMaximized, so this is the position and size the window returns to
// when it is no longer maximised.
const QRect RestoredBounds(118, 284, 1094, 1206);
const QString Caption = QStringLiteral("Resonella");
const QString Credit = QStringLiteral("© 2026 Resonella-Team");

// Position is the slider's start value; QScrollBar::setValue clamps it into Min..Max.
struct TSliderRange {
    int Min;
    int Max;
    int Position;
};

// Returns the same typed pointer it was given, so callers keep the derived widget type while
// setting the name and geometry in one call.
template <class TWidget>
TWidget* Place(TWidget* widget, const char* name, const QRect& geometry) {
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(geometry);
    return widget;
}

// Without setAutoFillBackground a child widget does not paint its Window colour, and the panel
// would show the window colour through it.
QWidget* MakePanel(QWidget* parent, const char* name, const QRect& geometry) {
    auto* panel = Place(new QWidget(parent), name, geometry);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, PanelColour);
    panel->setPalette(palette);
    panel->setAutoFillBackground(true);
    return panel;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& text) {
    auto* label = Place(new QLabel(text, parent), name, geometry);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// With single and page step both 1, each arrow key press or trough click moves the value by
// exactly one unit. The label's text becomes the slider's accessible name, and the label takes the
// slider as its buddy.
QScrollBar* MakeSlider(QWidget* parent, const char* name, const QRect& geometry,
                       const TSliderRange& range, QLabel* label) {
    auto* slider = Place(new QScrollBar(Qt::Horizontal, parent), name, geometry);
    slider->setRange(range.Min, range.Max);
    slider->setValue(range.Position);
    slider->setSingleStep(1);
    slider->setPageStep(1);
    slider->setFocusPolicy(Qt::StrongFocus);
    slider->setAccessibleName(label->text());
    label->setBuddy(slider);
    return slider;
}

// The trim drops padding such as the trailing space in "Ende ", so the accessible name carries
// only the word.
QPushButton* MakeButton(QWidget* parent, const char* name, const QRect& geometry,
                        const QString& caption) {
    auto* button = Place(new QPushButton(caption, parent), name, geometry);
    button->setAccessibleName(caption.trimmed());
    return button;
}

// Captions such as "0" or "pi" say little on their own, so the accessible name is passed
// separately.
QRadioButton* MakeRadioButton(QWidget* parent, const char* name, const QRect& geometry,
                              const QString& caption, const QString& accessibleName) {
    auto* button = Place(new QRadioButton(caption, parent), name, geometry);
    button->setAccessibleName(accessibleName);
    return button;
}

// An image that keeps its owner alive.
template <class TOwner>
std::shared_ptr<const QImage> Shared(const std::shared_ptr<TOwner>& owner, const QImage& image) {
    // Aliasing constructor of shared_ptr: the result shares owner's reference count but points at
    // image, so image must be a member of the object owner holds.
    return {owner, &image};
}

// The window as assistive technology sees it: its child widgets without the source pictures.
class TFormAccessible : public QAccessibleWidget {
public:
    explicit TFormAccessible(TForm1* form) : QAccessibleWidget(form) {}

    // The list is built anew on each call, so the count always matches the current children.
    int childCount() const override { return int(ShownChildren().size()); }

    QAccessibleInterface* child(int index) const override {
        const QWidgetList children = ShownChildren();
        // An index outside the shown list gets nullptr rather than a wrong widget.
        if (index < 0 || index >= children.size()) return nullptr;
        return QAccessible::queryAccessibleInterface(children.at(index));
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) return -1;
        // A null child, a non-widget object (the qobject_cast gives null) or a hidden source
        // picture all give -1.
        return int(ShownChildren().indexOf(qobject_cast<QWidget*>(child->object())));
    }

private:
    // Takes only direct children, drops any that are top-level windows and leaves out the pictures
    // from SourcePictures, in the order findChildren returns them.
    QWidgetList ShownChildren() const {
        const auto* form = static_cast<const TForm1*>(widget());
        const QWidgetList sources = form->SourcePictures();
        QWidgetList children;
        for (QWidget* child : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!child->isWindow() && !sources.contains(child)) children << child;
        return children;
    }
};

// Qt asks every installed factory by class name; returning nullptr for any class other than TForm1
// leaves those objects to the default interfaces.
QAccessibleInterface* FormAccessible(const QString& className, QObject* object) {
    if (className != QLatin1String(TForm1::staticMetaObject.className())) return nullptr;
    return new TFormAccessible(static_cast<TForm1*>(object));
}

// Links each widget to the next in the list; with zero or one widget nothing is linked.
void ChainTabOrder(std::initializer_list<QWidget*> widgets) {
    QWidget* previous = nullptr;
    for (QWidget* widget : widgets) {
        if (previous) QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

}  // namespace

// FrameBitmap and Plot are built in the initialiser list, before the body, so the picture boxes
// can share images inside them.
TForm1::TForm1(QWidget* parent)
    : QWidget(parent),
      FrameBitmap(std::make_shared<TFrameBitmap>(ViewBackgroundPicture())),
      Plot(std::make_shared<TDisplacementPlot>(PlotBackgroundPicture())) {
    // Once per process, before anything asks for the window's accessible interface.
    static const bool accessibleInstalled = (QAccessible::installFactory(FormAccessible), true);
    Q_UNUSED(accessibleInstalled)
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(Caption);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, WindowColour);
    setPalette(palette);
    setAutoFillBackground(true);
    setFont(WindowFont());
    // move places the window's frame corner, while resize sets the client area's size.
    move(RestoredBounds.topLeft());
    resize(RestoredBounds.size());

    const QRect viewArea(ViewPosition, QSize(ViewWidth, ViewHeight));
    const QRect plotArea(PlotPosition, QSize(PlotWidth, PlotHeight));
    // Image1 and PaintBox1 cover the same rectangle: the first shows the background alone and is
    // hidden, the second shows the composed frame.
    Image1 = Place(new TPictureBox(Shared(FrameBitmap, FrameBitmap->Background()), this), "Image1",
                   viewArea);
    Image1->hide();
    PaintBox1 = Place(new TPictureBox(Shared(FrameBitmap, FrameBitmap->Image()), this), "PaintBox1",
                      viewArea);
    PaintBox1->setAccessibleName(QStringLiteral("Pendel"));
    PaintBox1->setAccessibleDescription(
        QStringLiteral("Die beiden Pendel mit Kopplungsband und Auslenkungslinien"));
    // Image2 stays visible, but PaintBox2, created after it at the same rectangle, lies on top of
    // it.
    Image2 = Place(new TPictureBox(Shared(Plot, Plot->Background()), this), "Image2", plotArea);
    PaintBox2 = Place(new TPictureBox(Shared(Plot, Plot->Image()), this), "PaintBox2", plotArea);
    PaintBox2->setAccessibleName(QStringLiteral("Auslenkungen"));
    PaintBox2->setAccessibleDescription(QStringLiteral("Auslenkung beider Pendel über der Zeit"));

    // The information screen is built second so that Panel1 stacks above the control panel and
    // drawing areas. Its closing call to Button1Click also needs Panel4 to exist already.
    CreateControlPanel();
    CreateInformationScreen();

    // An interval of 0 makes the timer fire each time the event loop has handled its pending
    // events; it is not started here.
    RunTimer.setInterval(0);
    connect(&RunTimer, &QTimer::timeout, this, &TForm1::RunPass);
    // FormCreate clears the pause and stop flags.
    FormCreate();
}

void TForm1::CreateControlPanel() {
    Panel4 = MakePanel(this, "Panel4", {316, 416, 700, 248});
    Panel4->setAccessibleName(QStringLiteral("Bedienfeld"));
    QFont bold = font();
    bold.setBold(true);
    // Every child of Panel4 inherits the bold font unless it sets its own.
    Panel4->setFont(bold);

    // Default-constructed controls give the sliders, check box and radio buttons the same start
    // values the model uses.
    const TResetControls initialReset;
    const TStepControls initialStep;
    Label1 = MakeLabel(Panel4, "Label1", {360, 17, 78, 16}, QStringLiteral("Startimpuls"));
    ScrollBar1 = MakeSlider(Panel4, "ScrollBar1", {360, 40, 297, 12},
                            {25, 250, initialReset.ImpulsePosition}, Label1);
    Label4 =
        MakeLabel(Panel4, "Label4", {360, 73, 153, 16}, QStringLiteral("Kopplungskonstante k"));
    ScrollBar3 = MakeSlider(Panel4, "ScrollBar3", {360, 93, 297, 12},
                            {200, 2500, initialStep.CouplingPosition}, Label4);
    Label2 =
        MakeLabel(Panel4, "Label2", {360, 129, 147, 16}, QStringLiteral("Rückstellkonstante D"));
    ScrollBar2 = MakeSlider(Panel4, "ScrollBar2", {360, 149, 297, 12},
                            {20, 200, initialStep.RestoringPosition}, Label2);
    Label3 = MakeLabel(Panel4, "Label3", {360, 185, 192, 16},
                       QStringLiteral("Simulationsgeschwindigkeit"));
    ScrollBar4 = MakeSlider(Panel4, "ScrollBar4", {360, 205, 297, 12},
                            {3, 100, initialStep.SpeedPosition}, Label3);

    // Button3 and Button4 share one rectangle; SwapButtons keeps exactly one of them visible.
    Button3 = MakeButton(Panel4, "Button3", {30, 40, 75, 33}, QStringLiteral("Stopp"));
    Button4 = MakeButton(Panel4, "Button4", {30, 40, 75, 33}, QStringLiteral("Weiter"));
    Button4->hide();
    Button5 = MakeButton(Panel4, "Button5", {118, 40, 75, 33}, QStringLiteral("Neu"));
    Button6 = MakeButton(Panel4, "Button6", {208, 40, 75, 33}, QStringLiteral("START"));
    Button1 = MakeButton(Panel4, "Button1", {32, 96, 75, 33}, QStringLiteral("Info"));
    Button2 = MakeButton(Panel4, "Button2", {118, 96, 75, 33}, QStringLiteral("Ende "));

    // The wrapping check box lets the caption break onto a second line in the 105-pixel width. The
    // accessible name leaves out the caption's leading space.
    CheckBox1 = Place(new TWrappingCheckBox(QStringLiteral(" Kopplung der Pendel"), Panel4),
                      "CheckBox1", {208, 88, 105, 49});
    CheckBox1->setChecked(initialStep.CouplingOn);
    CheckBox1->setAccessibleName(QStringLiteral("Kopplung der Pendel"));

    // The radio buttons share Panel2 as parent, which makes them one auto-exclusive group.
    Panel2 = MakePanel(Panel4, "Panel2", {32, 152, 177, 65});
    Panel2->setAccessibleName(QStringLiteral("Phase der Anregung"));
    Label6 = MakeLabel(Panel2, "Label6", {16, 8, 142, 16}, QStringLiteral("Phase der Anregung"));
    RadioButton1 = MakeRadioButton(Panel2, "RadioButton1", {16, 32, 33, 17}, QStringLiteral("0"),
                                   QStringLiteral("Phase 0"));
    RadioButton2 = MakeRadioButton(Panel2, "RadioButton2", {56, 32, 49, 17}, QStringLiteral("pi/2"),
                                   QStringLiteral("Phase pi/2"));
    RadioButton3 = MakeRadioButton(Panel2, "RadioButton3", {120, 32, 41, 17}, QStringLiteral("pi"),
                                   QStringLiteral("Phase pi"));

    // Exactly one button ends up checked, provided the initial phase is one of the three values.
    RadioButton1->setChecked(initialReset.Phase == TPhase::InPhase);
    RadioButton2->setChecked(initialReset.Phase == TPhase::QuarterWave);
    RadioButton3->setChecked(initialReset.Phase == TPhase::Opposite);

    // Tab reaches the phase group at its checked button; the arrow keys move within it.
    for (QRadioButton* button : {RadioButton1, RadioButton2, RadioButton3}) {
        // The checked button takes Tab focus and the others only click focus. The first call sets
        // this state before any toggle happens. The button itself is the connection's context, so
        // the connection ends when the button is destroyed.
        const auto takeTabStop = [button](bool checked) {
            button->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
        };
        takeTabStop(button->isChecked());
        connect(button, &QRadioButton::toggled, button, takeTabStop);
    }

    // Both Button4 and Button3 are in the chain; Tab skips whichever is hidden.
    ChainTabOrder({ScrollBar3, ScrollBar4, Button6, Button5, Button4, Button3, Button1, Button2,
                   ScrollBar1, ScrollBar2, CheckBox1, RadioButton1, RadioButton2, RadioButton3});

    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
}

void TForm1::CreateInformationScreen() {
    // Panel1 covers nearly the whole window and hides the drawing areas and the control panel
    // beneath it.
    Panel1 = MakePanel(this, "Panel1", {8, 8, 1009, 657});
    Panel1->setAccessibleName(QStringLiteral("Information"));
    Image3 = Place(new TSvgPicture(InfoPagePicturePath(), Panel1), "Image3", {32, 38, 717, 580});
    Image3->setAccessibleName(QStringLiteral("Informationsseite"));
    Label5 = MakeLabel(Panel1, "Label5", {856, 632, 145, 16}, Credit);
    Button7 = MakeButton(Panel1, "Button7", {824, 296, 121, 37}, QStringLiteral("Simulation"));
    // Button7 lies on Panel1, not Panel4, so it does not inherit the bold font and sets it itself.
    QFont bold = Button7->font();
    bold.setBold(true);
    Button7->setFont(bold);
    connect(Button7, &QPushButton::clicked, this, &TForm1::Button7Click);
    Button1Click();  // the program starts on the information screen
}

QWidgetList TForm1::SourcePictures() const {
    return {Image1, Image2};
}

void TForm1::FormCreate() {
    IsStopRequested = false;
    IsPaused = false;
}

// Activated limits FormActivate to the first show, so showing the window again later does not
// reset the pendulums.
void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!Activated) {
        Activated = true;
        FormActivate();
    }
}

// Places both pendulums by the control panel's start values and draws the first frame before any
// run exists.
void TForm1::FormActivate() {
    ResetPendulums(Pendulums[0], Pendulums[1], ResetControls());
    DrawAndShowFrame();
}

// Closing through the window frame stops the timer the same way as Button2. Clearing IsPaused
// cannot restart it, because IsStopRequested is now set.
void TForm1::closeEvent(QCloseEvent* event) {
    IsPaused = false;
    IsStopRequested = true;
    UpdateRunTimer();
    event->accept();
}

// Panel4 is disabled so its controls take no input while the information screen covers them.
void TForm1::Button1Click() {
    Panel4->setEnabled(false);
    Panel1->show();
    Button7->setFocus();
}

// After Panel1 is hidden, the whole view area is repainted.
void TForm1::Button7Click() {
    Panel1->hide();
    Panel4->setEnabled(true);
    Button1->setFocus();
    PaintBox1->update();
}

void TForm1::Button2Click() {
    IsPaused = false;
    IsStopRequested = true;
    UpdateRunTimer();
    close();
}

// Pausing swaps in Button4; the timer stops, but RunExists stays true, so Button4 can resume the
// run.
void TForm1::Button3Click() {
    SwapButtons(Button3, Button4);
    IsPaused = true;
    UpdateRunTimer();
}

// Resuming only restarts the timer when a run exists and no stop was requested.
void TForm1::Button4Click() {
    SwapButtons(Button4, Button3);
    IsPaused = false;
    UpdateRunTimer();
}

// Pauses without swapping the buttons, zeroes the time and puts both pendulums back at their
// start. It also clears the plot and repaints it in full, because the clear touches the whole
// image. RunExists stays true.
void TForm1::Button5Click() {
    IsPaused = true;
    UpdateRunTimer();
    Time = 0;
    ResetPendulums(Pendulums[0], Pendulums[1], ResetControls());
    DrawAndShowFrame();
    Plot->Clear();
    PaintBox2->update();
}

// Shows Button3 in place of Button4 before the timer starts, then resets and draws the start
// frame; RunSimulation zeroes the time and starts the timer.
void TForm1::Button6Click() {
    SwapButtons(Button4, Button3);
    IsPaused = false;
    ResetPendulums(Pendulums[0], Pendulums[1], ResetControls());
    DrawAndShowFrame();
    RunSimulation();
}

void TForm1::RunSimulation() {
    Time = 0;
    RunExists = true;
    UpdateRunTimer();
}

// StepPendulums returns the time step it used. The frame is drawn before Time grows, so it carries
// the time from before this step.
void TForm1::RunPass() {
    const double timeStep = StepPendulums(Pendulums[0], Pendulums[1], StepControls());
    DrawAndShowFrame();
    Time += timeStep;
}

// This is the only place that starts or stops RunTimer; start() on a running timer restarts it.
void TForm1::UpdateRunTimer() {
    if (RunExists && !IsPaused && !IsStopRequested)
        RunTimer.start();
    else
        RunTimer.stop();
}

// DrawFrame reports the changed view rectangle and the plot pixels it set. Each pixel becomes a
// 1x1 update, and Qt merges them into one repaint region. An empty rectangle means the view is not
// repainted.
void TForm1::DrawAndShowFrame() {
    const TFrameUpdate update = DrawFrame(
        *FrameBitmap, *Plot, {Pendulums[0].X, Pendulums[1].X, CheckBox1->isChecked(), Time});
    if (!update.ViewArea.isEmpty()) PaintBox1->update(update.ViewArea);
    for (int i = 0; i < update.PlotPixels.Count; ++i)
        PaintBox2->update(QRect(update.PlotPixels.Points[std::size_t(i)], QSize(1, 1)));
}

void TForm1::SwapButtons(QPushButton* hidden, QPushButton* shown) {
    // Focus is read before hiding, because hiding the focused button moves focus away.
    const bool hadFocus = hidden->hasFocus();
    shown->show();
    hidden->hide();
    if (hadFocus) shown->setFocus();
}

TResetControls TForm1::ResetControls() const {
    // QuarterWave is the fallback, so it also applies when RadioButton2 is checked or no button
    // is.
    TPhase phase = TPhase::QuarterWave;
    if (RadioButton1->isChecked()) phase = TPhase::InPhase;
    if (RadioButton3->isChecked()) phase = TPhase::Opposite;
    return {ScrollBar1->value(), phase};
}

TStepControls TForm1::StepControls() const {
    // Aggregate initialisation: the order coupling, restoring, speed, coupling flag must match the
    // declaration order of TStepControls' members.
    return {ScrollBar3->value(), ScrollBar2->value(), ScrollBar4->value(), CheckBox1->isChecked()};
}
