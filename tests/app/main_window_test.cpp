/*
 * Drives the main window through Qt Test as a user would, by clicking, typing into and resizing
 * widgets found by their object names. It checks layout, ranges, fonts, contrast and the
 * accessibility tree, and it checks the run's behaviour against the model. A new TForm1 is built
 * and shown for each test in init and destroyed in cleanup, so no run or setting carries over; the
 * look is applied once in initTestCase, before any window exists. Run tests snapshot the state,
 * let the window step, then replay StepPendulums from the snapshot and demand exact equality, so
 * any extra, lost or differently set step shows up as a mismatch. Waits are measured in simulated
 * time rather than wall time.
 */
#include "main_window.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QWindow>
#include <cmath>
#include <memory>

#include "look.h"
#include "picture_box.h"
#include "pictures.h"
#include "screen_test_support.h"

namespace {

// Rounds of events in which a held run must not make a step.
constexpr int QuietRounds = 50;

// Snapshot of a run taken by State(); VerifyReplay uses it as the point to replay from.
struct TState {
    TPendulum Pendulum1;
    TPendulum Pendulum2;
    double SimTime = 0;
};

// Compares positions and velocities with exact equality and no tolerance, because a replay through
// the same model with the same controls must reproduce the same values; SimTime is left to the
// caller.
bool SameState(const TPendulum& a1, const TPendulum& a2, const TPendulum& b1, const TPendulum& b2) {
    return a1.X == b1.X && a1.V == b1.V && a2.X == b2.X && a2.V == b2.V;
}

// Brings an image to one pixel format so that QImage equality compares pixels and does not fail on
// a format difference alone, as against the background picture.
QImage Rgb32(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

// The pixels in which two images of the same size differ, as "(x,y)" texts.
QStringList ChangedPixels(const QImage& before, const QImage& after) {
    // Walks row by row, so the list is ordered by y and then by x; the size comes from before, so
    // after must be at least as large.
    QStringList changed;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                changed << QStringLiteral("(%1,%2)").arg(x).arg(y);
    return changed;
}

}  // namespace

// Each private slot is one test case, bracketed by init and cleanup; a slot ending in _data fills
// the table for the slot of the same name, and in several tables the row name is the object name
// of the widget under test.
class TMainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before any form exists, so every TForm1 built in init takes the palette and font
    // that the contrast and font tests check.
    void initTestCase() { ApplyLook(*qobject_cast<QApplication*>(QCoreApplication::instance())); }
    void init();
    // Destroying the form ends whatever run the test left going, so the next test starts from a
    // new window at SimTime 0.
    void cleanup() { Form.reset(); }

    void ControlsAreLaidOutAsDesigned_data();
    void ControlsAreLaidOutAsDesigned();
    void SlidersHaveTheirRanges_data();
    void SlidersHaveTheirRanges();
    void TabOrderFollowsTheDesign();
    void CaptionsAreReadable();
    void FontIsTheWindowFontAtThirteenPixels();
    void EveryControlHasAnAccessibleName();
    void AccessibleTreeIsNamedAndLeavesOutTheSourcePictures();
    void PictureBoxKeepsItsImageAlive();

    void StartsOnTheInformationScreenWithTheResetFrame();
    void InformationScreenCoversTheControls();
    void SimulationShowsTheCurrentFrame();
    void RunGoesOnUnderTheInformationScreen();
    void StartRunsAndStoppWeiterSwap();
    void NeuDuringARunHoldsTheResetState();
    void StartDuringARunRestartsAndKeepsOldTraces();
    void StartDrawsItsFirstFrameAtTheEarlierTime();
    void BurstsOfStartKeepOneRun();
    void StepSettingsActFromTheNextStep_data();
    void StepSettingsActFromTheNextStep();
    void ImpulseAndPhaseActOnlyAtTheNextReset();
    void StoppAndNeuWithoutARunOnlySetPaused();
    void ActivatingAgainResetsNothing();
    void TracesSurviveRepaints();
    void ClosingEndsTheRunInEveryState_data();
    void ClosingEndsTheRunInEveryState();

private:
    // Aborts the whole test program with qFatal rather than failing one test, so a renamed widget
    // can never lead to a null pointer being used further on.
    template <class TWidget>
    TWidget* Find(const char* name) const {
        auto* widget = Form->findChild<TWidget*>(QLatin1String(name));
        if (!widget) qFatal("no widget %s", name);
        return widget;
    }
    // Clicks the centre of the named button with the mouse; it goes through Find, so an unknown
    // name aborts.
    void Click(const char* name) { QTest::mouseClick(Find<QAbstractButton>(name), Qt::LeftButton); }
    // isVisible holds only if the widget and all its ancestors are shown, so a button on a hidden
    // panel reads as not visible.
    bool Visible(const char* name) const { return Find<QWidget>(name)->isVisible(); }
    // Copies the current values into a TState, so steps taken later do not change the snapshot.
    TState State() const { return {Form->Pendulum1(), Form->Pendulum2(), Form->SimTime()}; }
    void WaitForSteps(int steps);
    TStepControls StepControls() const;
    double StepSize() const;
    void VerifyReplay(const TState& from, const TStepControls& controls);
    void StartRun();
    void RunAndStop(int steps);

    // Owned by the test and replaced for every test case.
    std::unique_ptr<TForm1> Form;
};

void TMainWindowTest::init() {
    Form = std::make_unique<TForm1>();
    Form->show();
    // Waits until the window is exposed, so that grabs, childAt and mouse clicks meet laid-out and
    // painted widgets.
    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
}

void TMainWindowTest::WaitForSteps(int steps) {
    // Turns a step count into a SimTime target using the current step size; for example, 500 steps
    // of 0.01 from time 2 gives a target of 7. QTRY keeps processing events while it polls, which
    // is what lets the run advance, and it gives up after 20 s.
    const double target = Form->SimTime() + steps * StepSize();
    QTRY_VERIFY_WITH_TIMEOUT(Form->SimTime() >= target, 20000);
}

TStepControls TMainWindowTest::StepControls() const {
    // Reads the settings in the order TStepControls takes them: coupling k from ScrollBar3,
    // restoring D from ScrollBar2, speed from ScrollBar4, and coupling on or off from CheckBox1.
    return {Find<QScrollBar>("ScrollBar3")->value(), Find<QScrollBar>("ScrollBar2")->value(),
            Find<QScrollBar>("ScrollBar4")->value(), Find<QCheckBox>("CheckBox1")->isChecked()};
}

// The step size the model takes with the window's settings.
double TMainWindowTest::StepSize() const {
    // Steps two default pendulums once, throws them away and keeps only the returned time
    // increment for the current settings.
    TPendulum pendulum1;
    TPendulum pendulum2;
    return StepPendulums(pendulum1, pendulum2, StepControls());
}

// The run's state and SimTime must be exactly the model's after the steps that bring the time
// from the given state's to the window's.
void TMainWindowTest::VerifyReplay(const TState& from, const TStepControls& controls) {
    // Steps copies of the snapshot until their time reaches or passes the window's. The times must
    // then be equal, so the window cannot have taken a step of another size; the pendulums must
    // match exactly. The controls passed in are applied to every replayed step, so a setting that
    // acted earlier or later than the window's shows as a difference.
    TPendulum pendulum1 = from.Pendulum1;
    TPendulum pendulum2 = from.Pendulum2;
    double time = from.SimTime;
    int steps = 0;
    for (; time < Form->SimTime(); ++steps) time += StepPendulums(pendulum1, pendulum2, controls);
    QCOMPARE(time, Form->SimTime());
    QVERIFY2(SameState(pendulum1, pendulum2, Form->Pendulum1(), Form->Pendulum2()),
             qPrintable(QStringLiteral("state differs after %1 steps").arg(steps)));
}

void TMainWindowTest::StartRun() {
    // "Simulation" takes down the information screen first; "START" then resets and begins, and
    // the run must be advancing as soon as the click returns.
    Click("Button7");
    Click("Button6");
    QVERIFY(Form->RunAdvancing());
}

// "Simulation", "START", at least the given number of steps, then "Stopp".
void TMainWindowTest::RunAndStop(int steps) {
    StartRun();
    WaitForSteps(steps);
    // WaitForSteps only guarantees a minimum, so the run may take more steps before "Stopp" lands.
    Click("Button3");
}

void TMainWindowTest::ControlsAreLaidOutAsDesigned_data() {
    // Each row gives the widget's name, its parent's object name, its geometry in parent
    // coordinates and its caption. Button3 and Button4 share one rectangle, and PaintBox1 and
    // PaintBox2 lie on Image1 and Image2, while Panel1 covers nearly the whole form.
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    const auto row = [](const char* name, const char* parent, QRect geometry, const QString& text) {
        QTest::newRow(name) << QString::fromLatin1(parent) << geometry << text;
    };
    row("Image1", "Form1", {8, 8, 300, 656}, {});
    row("PaintBox1", "Form1", {8, 8, 300, 656}, {});
    row("Image2", "Form1", {316, 8, 700, 400}, {});
    row("PaintBox2", "Form1", {316, 8, 700, 400}, {});
    row("Panel4", "Form1", {316, 416, 700, 248}, {});
    row("Panel1", "Form1", {8, 8, 1009, 657}, {});
    row("Label1", "Panel4", {360, 17, 78, 16}, QStringLiteral("Startimpuls"));
    row("ScrollBar1", "Panel4", {360, 40, 297, 12}, {});
    row("Label4", "Panel4", {360, 73, 153, 16}, QStringLiteral("Kopplungskonstante k"));
    row("ScrollBar3", "Panel4", {360, 93, 297, 12}, {});
    row("Label2", "Panel4", {360, 129, 147, 16}, QStringLiteral("Rückstellkonstante D"));
    row("ScrollBar2", "Panel4", {360, 149, 297, 12}, {});
    row("Label3", "Panel4", {360, 185, 192, 16}, QStringLiteral("Simulationsgeschwindigkeit"));
    row("ScrollBar4", "Panel4", {360, 205, 297, 12}, {});
    row("Button3", "Panel4", {30, 40, 75, 33}, QStringLiteral("Stopp"));
    row("Button4", "Panel4", {30, 40, 75, 33}, QStringLiteral("Weiter"));
    row("Button5", "Panel4", {118, 40, 75, 33}, QStringLiteral("Neu"));
    row("Button6", "Panel4", {208, 40, 75, 33}, QStringLiteral("START"));
    row("Button1", "Panel4", {32, 96, 75, 33}, QStringLiteral("Info"));
    row("Button2", "Panel4", {118, 96, 75, 33}, QStringLiteral("Ende "));
    row("CheckBox1", "Panel4", {208, 88, 105, 49}, QStringLiteral(" Kopplung der Pendel"));
    row("Panel2", "Panel4", {32, 152, 177, 65}, {});
    row("Label6", "Panel2", {16, 8, 142, 16}, QStringLiteral("Phase der Anregung"));
    row("RadioButton1", "Panel2", {16, 32, 33, 17}, QStringLiteral("0"));
    row("RadioButton2", "Panel2", {56, 32, 49, 17}, QStringLiteral("pi/2"));
    row("RadioButton3", "Panel2", {120, 32, 41, 17}, QStringLiteral("pi"));
    row("Image3", "Panel1", {32, 38, 717, 580}, {});
    row("Label5", "Panel1", {856, 632, 145, 16}, {});
    row("Button7", "Panel1", {824, 296, 121, 37}, QStringLiteral("Simulation"));
}

void TMainWindowTest::ControlsAreLaidOutAsDesigned() {
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    const auto* widget = Find<QWidget>(QTest::currentDataTag());
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    QCOMPARE(widget->geometry(), geometry);
    // Buttons are compared even with an empty caption, and the text must match exactly, including
    // the trailing space of "Ende ".
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        QCOMPARE(button->text(), caption);
    // Labels with an empty caption in the table, such as Label5, are not compared, so their text
    // is free.
    if (const auto* label = qobject_cast<const QLabel*>(widget); label && !caption.isEmpty())
        QCOMPARE(label->text(), caption);

    // After the form grows to 1400 x 1000, every geometry must be unchanged: the layout is fixed
    // and does not stretch with the window.
    Form->resize(1400, 1000);
    QCoreApplication::processEvents();
    QCOMPARE(widget->geometry(), geometry);
}

void TMainWindowTest::SlidersHaveTheirRanges_data() {
    // Each row gives the scroll bar's minimum, maximum and starting position.
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("position");
    QTest::newRow("ScrollBar1") << 25 << 250 << 150;
    QTest::newRow("ScrollBar3") << 200 << 2500 << 600;
    QTest::newRow("ScrollBar2") << 20 << 200 << 80;
    QTest::newRow("ScrollBar4") << 3 << 100 << 30;
}

void TMainWindowTest::SlidersHaveTheirRanges() {
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, position);
    auto* slider = Find<QScrollBar>(QTest::currentDataTag());
    QCOMPARE(slider->orientation(), Qt::Horizontal);
    QCOMPARE(slider->minimum(), minimum);
    QCOMPARE(slider->maximum(), maximum);
    QCOMPARE(slider->value(), position);
    // A single step and a page step of 1 make a click on the track move the value by one unit, the
    // same as an arrow key.
    QCOMPARE(slider->singleStep(), 1);
    QCOMPARE(slider->pageStep(), 1);
}

void TMainWindowTest::TabOrderFollowsTheDesign() {
    // The information screen has to go first, because Panel1 covers Panel4's controls and keeps
    // focus away from them.
    Click("Button7");
    const QStringList expected = {"ScrollBar3", "ScrollBar4", "Button6",     "Button5",
                                  "Button3",    "Button1",    "Button2",     "ScrollBar1",
                                  "ScrollBar2", "CheckBox1",  "RadioButton2"};
    // Focus starts on ScrollBar3 directly, and each of the ten Tabs adds one name to give the
    // eleven expected. Only RadioButton2, the checked one, lies in the chain.
    Find<QWidget>("ScrollBar3")->setFocus();
    QStringList visited = {QApplication::focusWidget()->objectName()};
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);

    // The right arrow moves focus to RadioButton3 and checks it. Tab followed by Backtab then
    // returns to RadioButton3, so the group's tab stop follows the checked button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("RadioButton3"));
    QVERIFY(Find<QRadioButton>("RadioButton3")->isChecked());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("RadioButton3"));
}

void TMainWindowTest::CaptionsAreReadable() {
    // Push buttons are judged on ButtonText against Button; labels, check boxes and radio buttons
    // draw on their parent, so their text is judged against the parent's Window colour.
    Click("Button7");
    int checked = 0;
    for (const QWidget* widget : Form->findChildren<QWidget*>()) {
        QColor foreground;
        QColor background;
        if (qobject_cast<const QPushButton*>(widget)) {
            foreground = widget->palette().color(QPalette::ButtonText);
            background = widget->palette().color(QPalette::Button);
        } else if (qobject_cast<const QLabel*>(widget) ||
                   qobject_cast<const QAbstractButton*>(widget)) {
            foreground = widget->palette().color(QPalette::WindowText);
            background = widget->parentWidget()->palette().color(QPalette::Window);
        } else {
            continue;
        }
        ++checked;
        QVERIFY2(ContrastRatio(foreground, background) >= 4.5, qPrintable(widget->objectName()));
    }
    // Counting the widgets checked means that adding, removing or retyping a caption widget makes
    // the test fail instead of silently escaping the 4.5:1 check.
    QCOMPARE(checked, 17);
}

void TMainWindowTest::FontIsTheWindowFontAtThirteenPixels() {
    const QStringList substitutes = {"Liberation Sans", "DejaVu Sans"};
    for (const char* name :
         {"Label1", "Button6", "CheckBox1", "RadioButton2", "Label5", "Button7"}) {
        // QFontInfo reports the font actually resolved, so the family must be one of the installed
        // substitutes and the pixel size must equal FontPixelSize.
        const QFontInfo info(Find<QWidget>(name)->font());
        QVERIFY2(substitutes.contains(info.family()), qPrintable(info.family()));
        QCOMPARE(info.pixelSize(), FontPixelSize);
    }
    // Only START, the phase heading and "Simulation" are bold; the form's own font and Label5 stay
    // regular.
    QVERIFY(Find<QWidget>("Button6")->font().bold());
    QVERIFY(Find<QWidget>("Label6")->font().bold());
    QVERIFY(Find<QWidget>("Button7")->font().bold());
    QVERIFY(!Find<QWidget>("Label5")->font().bold());
    QVERIFY(!Form->font().bold());
}

void TMainWindowTest::EveryControlHasAnAccessibleName() {
    for (const char* name :
         {"PaintBox1", "PaintBox2", "Image3", "ScrollBar1", "ScrollBar2", "ScrollBar3",
          "ScrollBar4", "Button1", "Button2", "Button3", "Button4", "Button5", "Button6", "Button7",
          "CheckBox1", "RadioButton1", "RadioButton2", "RadioButton3"}) {
        // Every control and drawing area needs an accessible name that is not blank after
        // trimming; ScrollBar2's name must be its label's caption.
        QVERIFY2(!Find<QWidget>(name)->accessibleName().trimmed().isEmpty(), name);
    }
    QCOMPARE(Find<QWidget>("ScrollBar2")->accessibleName(), QStringLiteral("Rückstellkonstante D"));
}

// What a screen reader reaches from the window: every object has a name, and the pictures that
// only serve as sources beneath the drawing areas are not there.
void TMainWindowTest::AccessibleTreeIsNamedAndLeavesOutTheSourcePictures() {
    QStringList unnamed;
    QStringList reached;
    // Depth-first walk with an explicit stack, starting from the window's interface.
    QList<QAccessibleInterface*> pending = {QAccessible::queryAccessibleInterface(Form.get())};
    while (!pending.isEmpty()) {
        QAccessibleInterface* node = pending.takeLast();
        QVERIFY(node && node->isValid());
        // Nodes without a QObject are entered with an empty name.
        const QString name = node->object() ? node->object()->objectName() : QString();
        reached << name;
        if (node->text(QAccessible::Name).trimmed().isEmpty()) unnamed << name;
        for (int i = 0; i < node->childCount(); ++i) {
            QAccessibleInterface* child = node->child(i);
            // Each child must report the index at which it was fetched.
            QCOMPARE(node->indexOfChild(child), i);
            pending << child;
        }
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
    for (const char* shown : {"Panel4", "Panel1", "Panel2", "PaintBox1", "PaintBox2", "Button7"})
        QVERIFY2(reached.contains(QLatin1String(shown)), shown);
    for (const char* source : {"Image1", "Image2"})
        QVERIFY2(!reached.contains(QLatin1String(source)), source);
}

void TMainWindowTest::PictureBoxKeepsItsImageAlive() {
    // The box is given shared ownership of the image. The weak_ptr shows that the image stays
    // alive after the test's own pointer has been moved into the box, and that it is released when
    // the box is destroyed.
    auto image = std::make_shared<QImage>(4, 3, QImage::Format_RGB32);
    image->fill(PlotPointColour);
    const std::weak_ptr<const QImage> watch = image;
    auto box = std::make_unique<TPictureBox>(std::move(image));
    box->resize(4, 3);
    QVERIFY(!watch.expired());
    // The grab paints the box; pixel (3,2), the last one of the 4 x 3 image, must carry the fill
    // colour.
    QCOMPARE(Rgb32(box->grab().toImage()).pixel(3, 2), PlotPointColour);
    box.reset();
    QVERIFY(watch.expired());
}

void TMainWindowTest::StartsOnTheInformationScreenWithTheResetFrame() {
    // At start the information panel is up, Stopp rather than Weiter is shown and nothing
    // advances. Pendulum 1 starts with velocity -15, from ScrollBar1's 150, and pendulum 2 starts
    // at rest under the default quarter-wave phase.
    QVERIFY(Visible("Panel1"));
    QVERIFY(Visible("Button3"));
    QVERIFY(!Visible("Button4"));
    QVERIFY(!Form->RunAdvancing());
    QCOMPARE(Form->Pendulum1().V, Extended{-15});
    QCOMPARE(Form->Pendulum2().V, Extended{0});

    // The window's first frame and plot must equal a frame drawn on new background pictures with
    // both displacements 0 and coupling on.
    TFrameBitmap frame(ViewBackgroundPicture());
    TDisplacementPlot plot(PlotBackgroundPicture());
    DrawFrame(frame, plot, {0, 0, true, 0});
    QCOMPARE(Form->FrameImage(), frame.Image());
    QCOMPARE(Form->PlotImage(), plot.Image());
}

void TMainWindowTest::InformationScreenCoversTheControls() {
    const QRect panel4 = Find<QWidget>("Panel4")->geometry();
    // For each sampled Panel4 control, the point under its centre must belong to Panel1 or a
    // direct child of Panel1, so a mouse click there never reaches the control.
    for (const char* name : {"Button6", "Button3", "ScrollBar2", "CheckBox1", "RadioButton1"}) {
        auto* control = Find<QWidget>(name);
        const QPoint centre = control->mapTo(Form.get(), control->rect().center());
        QVERIFY(panel4.contains(centre));
        QWidget* hit = Form->childAt(centre);
        QVERIFY2(hit == Find<QWidget>("Panel1") || hit->parentWidget() == Find<QWidget>("Panel1"),
                 name);
    }
    // A click where START lies must not start a run while the screen is up.
    QTest::mouseClick(Form.get(), Qt::LeftButton, {},
                      Find<QWidget>("Button6")->mapTo(Form.get(), QPoint(10, 10)));
    QVERIFY(!Form->RunAdvancing());

    // Focus can be null at first, so the key then goes to the form. Over 40 Tabs, focus must never
    // enter Panel4.
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : Form.get(),
                        Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(!focus || !Find<QWidget>("Panel4")->isAncestorOf(focus));
    }
    // Space on whatever the Tabs left focused must take the screen down, so the focus chain
    // outside Panel4 has to reach a control that does so.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(!Visible("Panel1"));
}

void TMainWindowTest::SimulationShowsTheCurrentFrame() {
    Click("Button7");
    QVERIFY(!Visible("Panel1"));
    // The painted view must equal the form's frame image cropped to the view size, both right
    // after "Simulation" and after a run of 500 steps has been stopped.
    QCOMPARE(ShownImage(Find<QWidget>("PaintBox1")),
             Form->FrameImage().copy(0, 0, ViewWidth, ViewHeight));
    // Every frame of a run replaces the one shown.
    Click("Button6");
    WaitForSteps(500);
    Click("Button3");
    QCOMPARE(ShownImage(Find<QWidget>("PaintBox1")),
             Form->FrameImage().copy(0, 0, ViewWidth, ViewHeight));
    // "Info" brings the information panel back.
    Click("Button1");
    QVERIFY(Visible("Panel1"));
}

void TMainWindowTest::RunGoesOnUnderTheInformationScreen() {
    StartRun();
    WaitForSteps(100);
    Click("Button1");
    // Time keeps advancing after "Info", so the run goes on while the screen covers the controls.
    const double hiddenAt = Form->SimTime();
    WaitForSteps(2000);
    QVERIFY(Form->SimTime() > hiddenAt);
    Click("Button7");
    Click("Button3");
    QCOMPARE(ShownImage(Find<QWidget>("PaintBox1")),
             Form->FrameImage().copy(0, 0, ViewWidth, ViewHeight));
    const QImage plot = ShownImage(Find<QWidget>("PaintBox2"));
    QCOMPARE(plot, Form->PlotImage());
    // Column of the plot point for the time the screen went up. For example, with hiddenAt 3.0, 10
    // pixels per time unit and a zero column of 20, the result is 30 + 20 + 2 = 52. Some row of
    // that column must carry the point colour.
    const int column = int(std::lround(hiddenAt * PlotPixelsPerTimeUnit)) + PlotTimeZeroColumn + 2;
    bool pointWhileHidden = false;
    for (int row = 0; row < PlotHeight; ++row)
        pointWhileHidden |= plot.pixel(column, row) == PlotPointColour;
    QVERIFY(pointWhileHidden);
}

void TMainWindowTest::StartRunsAndStoppWeiterSwap() {
    Click("Button7");
    // Snapshot at time 0, taken after "Simulation" and before any step.
    const TState reset = State();
    Click("Button6");
    QVERIFY(Form->RunAdvancing());
    WaitForSteps(500);
    // A nonzero X after 500 steps shows the pendulum has moved.
    QVERIFY(Form->Pendulum1().X != 0);

    Click("Button3");
    QVERIFY(!Visible("Button3"));
    QVERIFY(Visible("Button4"));
    QVERIFY(Form->Paused());
    QVERIFY(!Form->RunAdvancing());
    const TState stopped = State();
    // While stopped, 50 rounds of events must leave the state untouched.
    ProcessEventRounds(QuietRounds);
    QVERIFY(SameState(stopped.Pendulum1, stopped.Pendulum2, Form->Pendulum1(), Form->Pendulum2()));
    // The stopped state must be exactly the reset state stepped forward from time 0.
    VerifyReplay({reset.Pendulum1, reset.Pendulum2, 0}, StepControls());

    Click("Button4");
    QVERIFY(Visible("Button3"));
    QVERIFY(!Visible("Button4"));
    WaitForSteps(100);
    Click("Button3");
    // "Weiter" resumes from the stopped state itself, so replaying from that snapshot must match.
    VerifyReplay(stopped, StepControls());
}

void TMainWindowTest::NeuDuringARunHoldsTheResetState() {
    StartRun();
    WaitForSteps(3000);
    // "Neu" during a run returns to time 0 and the reset state, clears the plot to its background
    // and shows Stopp, but holds the run still.
    Click("Button5");
    QVERIFY(Visible("Button3"));
    QVERIFY(!Visible("Button4"));
    QVERIFY(!Form->RunAdvancing());
    QCOMPARE(Form->SimTime(), 0.0);
    QCOMPARE(Form->Pendulum1().X, Extended{0});
    QCOMPARE(Form->Pendulum1().V, Extended{-15});
    const QImage background = Rgb32(PlotBackgroundPicture());
    QCOMPARE(Form->PlotImage(), background);
    QCOMPARE(ShownImage(Find<QWidget>("PaintBox2")), background);
    const TState held = State();
    ProcessEventRounds(QuietRounds);
    QCOMPARE(Form->SimTime(), 0.0);
    QVERIFY(SameState(held.Pendulum1, held.Pendulum2, Form->Pendulum1(), Form->Pendulum2()));

    // After "Neu" Stopp is shown, so it takes Stopp followed by Weiter to resume, and the resumed
    // run must continue from the held state.
    Click("Button3");
    Click("Button4");
    WaitForSteps(200);
    Click("Button3");
    VerifyReplay(held, StepControls());

    // With the controls unchanged, "Neu" followed by "START" must reproduce the same run from the
    // same reset state.
    Click("Button5");
    Click("Button6");
    WaitForSteps(200);
    VerifyReplay(held, StepControls());
}

void TMainWindowTest::StartDuringARunRestartsAndKeepsOldTraces() {
    StartRun();
    WaitForSteps(8000);
    const QImage before = Form->PlotImage().copy();
    // Column just before the current time's, truncated to int. For example, SimTime 80 at 5 pixels
    // per unit with zero column 20 gives 419.
    const int lastColumn = Form->SimTime() * PlotPixelsPerTimeUnit + PlotTimeZeroColumn - 1;
    Click("Button6");
    QCOMPARE(Form->SimTime(), 0.0);
    QCOMPARE(Form->Pendulum1().X, Extended{0});
    WaitForSteps(400);
    Click("Button3");
    // The restarted run must still lie left of that column; otherwise the comparison below would
    // not test that old traces survive.
    QVERIFY(Form->SimTime() * PlotPixelsPerTimeUnit + PlotTimeZeroColumn < lastColumn);
    for (int row = 0; row < PlotHeight; ++row)
        QCOMPARE(Form->PlotImage().pixel(lastColumn, row), before.pixel(lastColumn, row));
}

// "START" draws the reset state before the run loop sets SimTime back to 0, so that frame's two
// plot points lie on the zero lines in the column of the earlier run's time; the new run then
// starts again at the time zero column.
void TMainWindowTest::StartDrawsItsFirstFrameAtTheEarlierTime() {
    // A retry runs 400 more steps, and at most 20 retries are made.
    constexpr int Attempts = 20;
    constexpr int StepsPerColumn = 400;
    RunAndStop(2000);
    // The points are only seen where the traces have not yet crossed the zero lines.
    QStringList expected;
    // If both zero-line points in the current column already show the point colour, START's new
    // points would change nothing visible, so the run goes on and the check is repeated.
    for (int attempt = 0; attempt < Attempts && expected.isEmpty(); ++attempt) {
        const int column =
            int(std::nearbyint(Form->SimTime() * PlotPixelsPerTimeUnit)) + PlotTimeZeroColumn;
        for (const int row : {PlotZeroRow1, PlotZeroRow2})
            if (Form->PlotImage().pixel(column, row) != PlotPointColour)
                expected << QStringLiteral("(%1,%2)").arg(column).arg(row);
        if (!expected.isEmpty()) break;
        Click("Button4");
        WaitForSteps(StepsPerColumn);
        Click("Button3");
    }
    QVERIFY(!expected.isEmpty());
    const QImage before = Form->PlotImage().copy();
    Click("Button6");
    // START must change exactly the missing zero-line points and no other pixel, and only then
    // does SimTime return to 0.
    QCOMPARE(ChangedPixels(before, Form->PlotImage()), expected);
    QCOMPARE(Form->SimTime(), 0.0);
}

void TMainWindowTest::BurstsOfStartKeepOneRun() {
    Click("Button7");
    const TState reset = State();
    // Ten STARTs, each followed by one round of events, must still leave a single run.
    for (int i = 0; i < 10; ++i) {
        Click("Button6");
        QCoreApplication::processEvents();
    }
    // One run makes at most one step per round of events.
    constexpr int Rounds = 200;
    const double before = Form->SimTime();
    for (int i = 0; i < Rounds; ++i) QCoreApplication::processEvents();
    // Steps are estimated from the time gained. For example, a gain of 0.5 with a step of 0.01
    // rounds to 50, which must be above 0 and at most 200.
    const long steps = std::lround((Form->SimTime() - before) / StepSize());
    QVERIFY(steps > 0);
    QVERIFY2(steps <= Rounds, qPrintable(QString::number(steps)));
    WaitForSteps(2000);
    Click("Button3");
    // The single surviving run must match the reset state replayed from time 0.
    VerifyReplay({reset.Pendulum1, reset.Pendulum2, 0}, StepControls());
}

void TMainWindowTest::StepSettingsActFromTheNextStep_data() {
    // Each row gives a control and the value to set. CheckBox1 is clicked instead, which turns
    // coupling off, and its position is ignored.
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("position");
    QTest::newRow("restoring D") << "ScrollBar2" << 200;
    QTest::newRow("coupling k") << "ScrollBar3" << 2500;
    QTest::newRow("speed") << "ScrollBar4" << 100;
    QTest::newRow("coupling off") << "CheckBox1" << 0;
}

void TMainWindowTest::StepSettingsActFromTheNextStep() {
    QFETCH(QString, control);
    QFETCH(int, position);
    RunAndStop(300);
    const TState stopped = State();
    // findChild finds no scroll bar named CheckBox1, so that row falls through to a click.
    if (auto* slider = Form->findChild<QScrollBar*>(control))
        slider->setValue(position);
    else
        Click(qPrintable(control));
    Click("Button4");
    WaitForSteps(300);
    Click("Button3");
    // The replay from the stopped state uses the new settings for every step, so it matches only
    // if the change acted from the first step after Weiter.
    VerifyReplay(stopped, StepControls());
}

void TMainWindowTest::ImpulseAndPhaseActOnlyAtTheNextReset() {
    RunAndStop(300);
    const TState stopped = State();
    // The impulse and the phase are changed while stopped; the replay with the step settings alone
    // must still match, so neither acts on steps.
    Find<QScrollBar>("ScrollBar1")->setValue(250);
    Click("RadioButton3");
    Click("Button4");
    WaitForSteps(300);
    Click("Button3");
    VerifyReplay(stopped, StepControls());

    // Both act at the next reset. ScrollBar1 at 250 gives -25 for pendulum 1, opposite phase gives
    // +25 for pendulum 2, and in phase after "Neu" gives -25 for both.
    Click("Button6");
    QCOMPARE(Form->Pendulum1().V, Extended{-25});
    QCOMPARE(Form->Pendulum2().V, Extended{25});
    Click("RadioButton1");
    Click("Button5");
    QCOMPARE(Form->Pendulum1().V, Extended{-25});
    QCOMPARE(Form->Pendulum2().V, Extended{-25});
}

void TMainWindowTest::StoppAndNeuWithoutARunOnlySetPaused() {
    Click("Button7");
    const TState reset = State();
    // Stopp with no run only sets Paused and shows Weiter. Weiter clears Paused but starts
    // nothing, so the state stays at its reset values.
    Click("Button3");
    QVERIFY(Form->Paused());
    QVERIFY(Visible("Button4"));
    Click("Button4");
    QVERIFY(!Form->Paused());
    ProcessEventRounds(QuietRounds);
    QVERIFY(!Form->RunAdvancing());
    QVERIFY(SameState(reset.Pendulum1, reset.Pendulum2, Form->Pendulum1(), Form->Pendulum2()));

    // "Neu" with no run sets Paused again while showing Stopp; "START" clears it and starts the
    // run.
    Click("Button5");
    QVERIFY(Form->Paused());
    QVERIFY(Visible("Button3"));
    QVERIFY(!Form->RunAdvancing());
    Click("Button6");
    QVERIFY(!Form->Paused());
    QVERIFY(Form->RunAdvancing());
}

void TMainWindowTest::ActivatingAgainResetsNothing() {
    RunAndStop(300);
    const TState stopped = State();
    // Deactivating, activating, hiding and showing the window must leave both the state and
    // SimTime as they were when stopped.
    QEvent deactivate(QEvent::WindowDeactivate);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(Form.get(), &deactivate);
    QApplication::sendEvent(Form.get(), &activate);
    Form->hide();
    Form->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
    QVERIFY(SameState(stopped.Pendulum1, stopped.Pendulum2, Form->Pendulum1(), Form->Pendulum2()));
    QCOMPARE(Form->SimTime(), stopped.SimTime);
}

void TMainWindowTest::TracesSurviveRepaints() {
    RunAndStop(4000);
    auto* plot = Find<QWidget>("PaintBox2");
    QCOMPARE(ShownImage(plot), Form->PlotImage());
    // Makes sure traces were actually drawn, so that the comparison after repaint means something.
    QVERIFY(Form->PlotImage() != Rgb32(PlotBackgroundPicture()));
    // The window system asks for the whole window again, as after being uncovered.
    Form->repaint();
    QCOMPARE(ShownImage(plot), Form->PlotImage());
}

void TMainWindowTest::ClosingEndsTheRunInEveryState_data() {
    // Each row lists the clicks that reach a state, and whether the window is then ended with
    // "Ende" or closed.
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<bool>("byEnde");
    QTest::newRow("info screen, window closed") << QStringList{} << false;
    QTest::newRow("running, Ende") << QStringList{"Button7", "Button6"} << true;
    QTest::newRow("running, window closed") << QStringList{"Button7", "Button6"} << false;
    QTest::newRow("stopped, window closed")
        << QStringList{"Button7", "Button6", "Button3"} << false;
    QTest::newRow("stopped, Ende") << QStringList{"Button7", "Button6", "Button3"} << true;
    QTest::newRow("after Neu, Ende") << QStringList{"Button7", "Button6", "Button5"} << true;
}

void TMainWindowTest::ClosingEndsTheRunInEveryState() {
    QFETCH(QStringList, clicks);
    QFETCH(bool, byEnde);
    for (const QString& name : clicks) Click(qPrintable(name));
    if (byEnde)
        Click("Button2");
    else
        QVERIFY(Form->close());
    QVERIFY(!Form->isVisible());
    QVERIFY(Form->StopRequested());
    QVERIFY(!Form->Paused());
    QVERIFY(!Form->RunAdvancing());
    // Every top-level window must be hidden too, so nothing stays on screen after closing.
    for (const QWindow* window : QGuiApplication::topLevelWindows()) QVERIFY(!window->isVisible());
}

// QTEST_MAIN creates the QApplication the widgets need; the moc include is required because the
// Q_OBJECT class lives in this .cpp.
QTEST_MAIN(TMainWindowTest)
#include "main_window_test.moc"
