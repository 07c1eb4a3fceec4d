// Thousands of random user actions from a fixed seed (RESONELLA_RANDOM_SEED chooses another),
// with the run's invariants checked after each. A failure prints the seed and the actions.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <memory>
#include <random>

#include "look.h"
#include "main_window.h"
#include "pictures.h"
#include "screen_test_support.h"

namespace {

constexpr unsigned DefaultSeed = 20261215;
constexpr int ActionCount = 3000;
// The screen is grabbed only on actions whose index is a multiple of this, such as 0, 97 and 194.
constexpr int ScreenCheckInterval = 97;

// Button4 is not listed: it shares Button3's rectangle, and ClickAt("Button3") reaches whichever
// of the two is shown.
const char* const ClickTargets[] = {"Button1",      "Button2",     "Button3",   "Button5",
                                    "Button6",      "Button7",     "CheckBox1", "RadioButton1",
                                    "RadioButton2", "RadioButton3"};
const char* const Sliders[] = {"ScrollBar1", "ScrollBar2", "ScrollBar3", "ScrollBar4"};

// What the run should be, replayed with the model beside the window.
struct TShadow {
    TPendulum Pendulum1;
    TPendulum Pendulum2;
    double SimTime = 0;
    // The coupling flag the last drawn frame used; it is set on reset and after any action in
    // which the run stepped.
    bool CouplingAtFrame = true;
    // Set by START and cleared only when the window is opened anew.
    bool RunExists = false;
};

}  // namespace

// Actions keeps a readable log of every action for the failure message. EventRounds bounds how
// many steps the current action may explain.
class TRandomActionsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ApplyLook(*qobject_cast<QApplication*>(QCoreApplication::instance())); }
    void RandomActionsKeepTheInvariants();

private:
    // Returns null for an unknown name instead of aborting.
    template <class TWidget>
    TWidget* Find(const char* name) const {
        return Form->findChild<TWidget*>(QLatin1String(name));
    }
    void OpenWindow();
    void ClickAt(const char* name);
    void Pressed(QWidget* widget);
    QString CheckInvariants(bool checkScreen);
    TResetControls ResetControls() const;
    TStepControls StepControls() const;

    std::unique_ptr<TForm1> Form;
    TShadow Shadow;
    QStringList Actions;
    // Rounds of events processed in the current action; it is zero for every other kind of action,
    // so any step during those actions fails the check.
    int EventRounds = 0;
};

void TRandomActionsTest::OpenWindow() {
    Form = std::make_unique<TForm1>();
    Form->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
    Shadow = {};
    // The shadow starts from the new window's own reset controls, as the window does.
    ResetPendulums(Shadow.Pendulum1, Shadow.Pendulum2, ResetControls());
}

TResetControls TRandomActionsTest::ResetControls() const {
    // With neither RadioButton1 nor RadioButton3 checked, the phase is the quarter wave.
    TPhase phase = TPhase::QuarterWave;
    if (Find<QRadioButton>("RadioButton1")->isChecked()) phase = TPhase::InPhase;
    if (Find<QRadioButton>("RadioButton3")->isChecked()) phase = TPhase::Opposite;
    return {Find<QScrollBar>("ScrollBar1")->value(), phase};
}

TStepControls TRandomActionsTest::StepControls() const {
    return {Find<QScrollBar>("ScrollBar3")->value(), Find<QScrollBar>("ScrollBar2")->value(),
            Find<QScrollBar>("ScrollBar4")->value(), Find<QCheckBox>("CheckBox1")->isChecked()};
}

// A click lands on whatever lies at the control's place: a covered control is not reached.
void TRandomActionsTest::ClickAt(const char* name) {
    auto* control = Find<QWidget>(name);
    const QPoint centre = control->mapTo(Form.get(), control->rect().center());
    // childAt gives null over the form's bare area, and the click then goes to the form itself.
    QWidget* target = Form->childAt(centre);
    if (!target) target = Form.get();
    const QString targetName = target->objectName();
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(Form.get(), centre));
    Actions << QStringLiteral("click %1 -> %2").arg(QLatin1String(name), targetName);
    // Only an enabled button that was actually hit counts as pressed and updates the shadow.
    if (target->isEnabled() && qobject_cast<QAbstractButton*>(target)) Pressed(target);
}

void TRandomActionsTest::Pressed(QWidget* widget) {
    const QString name = widget->objectName();
    // START and Neu both reset the shadow to time 0 with the current impulse, phase and coupling,
    // but only START marks a run as existing. Any other button leaves the shadow alone.
    if (name == QLatin1String("Button6") || name == QLatin1String("Button5")) {
        ResetPendulums(Shadow.Pendulum1, Shadow.Pendulum2, ResetControls());
        Shadow.SimTime = 0;
        Shadow.CouplingAtFrame = Find<QCheckBox>("CheckBox1")->isChecked();
        Shadow.RunExists |= name == QLatin1String("Button6");
    }
}

QString TRandomActionsTest::CheckInvariants(bool checkScreen) {
    // isHidden reads the widget's own flag, so this holds even while Panel1 covers both buttons.
    if (Find<QWidget>("Button3")->isHidden() == Find<QWidget>("Button4")->isHidden())
        return QStringLiteral("not exactly one of Stopp and Weiter is shown");

    const TStepControls controls = StepControls();
    if (Form->SimTime() < Shadow.SimTime) return QStringLiteral("SimTime went back");
    // One pass per timer tick, and a zero-interval timer ticks at most once per round of events.
    int steps = 0;
    for (; Shadow.SimTime < Form->SimTime(); ++steps) {
        if (steps == EventRounds)
            return QStringLiteral("more steps than %1 rounds of events: more than one run advances")
                .arg(EventRounds);
        Shadow.SimTime += StepPendulums(Shadow.Pendulum1, Shadow.Pendulum2, controls);
    }
    // Overshooting the window's time would mean a partial or differently sized step.
    if (Shadow.SimTime != Form->SimTime())
        return QStringLiteral("SimTime is not the sum of the steps of one run");
    if (steps > 0) Shadow.CouplingAtFrame = controls.CouplingOn;
    const TPendulum& p1 = Form->Pendulum1();
    const TPendulum& p2 = Form->Pendulum2();
    if (p1.X != Shadow.Pendulum1.X || p1.V != Shadow.Pendulum1.V || p2.X != Shadow.Pendulum2.X ||
        p2.V != Shadow.Pendulum2.V)
        return QStringLiteral("state differs from one run replayed for %1 steps").arg(steps);
    // The run advances exactly when START has made a run and it is not paused.
    if (Form->RunAdvancing() != (Shadow.RunExists && !Form->Paused()))
        return QStringLiteral("the run advances while it should not, or the reverse");

    // A frame drawn from scratch with the current displacements and the shadow's coupling must
    // equal the window's frame, so incremental drawing leaves nothing behind.
    TFrameBitmap redraw(ViewBackgroundPicture());
    TDisplacementPlot plot(PlotBackgroundPicture());
    DrawFrame(redraw, plot, {p1.X, p2.X, Shadow.CouplingAtFrame, 0});
    if (Form->FrameImage() != redraw.Image())
        return QStringLiteral("the view differs from a full redraw");

    // PaintBox1 is on screen only while the information panel is down.
    if (checkScreen && !Find<QWidget>("Panel1")->isVisible()) {
        const QImage shown = ShownImage(Find<QWidget>("PaintBox1"));
        if (shown != Form->FrameImage().copy(shown.rect()))
            return QStringLiteral("the view on screen is not the newest frame");
    }
    return {};
}

void TRandomActionsTest::RandomActionsKeepTheInvariants() {
    // toUInt yields 0 for text that is not a number, and 0 is then used as the seed.
    const unsigned seed = qEnvironmentVariableIsSet("RESONELLA_RANDOM_SEED")
                              ? qEnvironmentVariable("RESONELLA_RANDOM_SEED").toUInt()
                              : DefaultSeed;
    std::mt19937 random(seed);
    // Both bounds are inclusive.
    const auto uniform = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    OpenWindow();
    int closings = 0;

    for (int action = 0; action < ActionCount; ++action) {
        EventRounds = 0;
        // Out of ten, three pick a single click, one a burst of STARTs, two a slider, two rounds
        // of events, one a resize and one a key.
        switch (uniform(0, 9)) {
            case 0:
            case 1:
            case 2:
                ClickAt(ClickTargets[uniform(0, std::size(ClickTargets) - 1)]);
                break;
            case 3: {
                const int burst = uniform(2, 6);
                for (int i = 0; i < burst; ++i) ClickAt("Button6");
                break;
            }
            case 4:
            case 5: {
                auto* slider = Find<QScrollBar>(Sliders[uniform(0, std::size(Sliders) - 1)]);
                // The slider is drawn before this check, so the random sequence stays reproducible
                // from the seed. Sliders are not moved while the information screen covers them.
                if (Find<QWidget>("Panel1")->isVisible()) break;
                const int choice = uniform(0, 3);
                // A quarter of the moves go to the minimum, a quarter to the maximum, and half to
                // a uniform value in between.
                const int value = choice == 0   ? slider->minimum()
                                  : choice == 1 ? slider->maximum()
                                                : uniform(slider->minimum(), slider->maximum());
                slider->setValue(value);
                Actions << QStringLiteral("%1 := %2").arg(slider->objectName()).arg(value);
                break;
            }
            case 6:
            case 7: {
                const int rounds = uniform(1, 40);
                for (int i = 0; i < rounds; ++i) QCoreApplication::processEvents();
                EventRounds = rounds;
                Actions << QStringLiteral("process events %1 times").arg(rounds);
                break;
            }
            case 8: {
                const QSize size(uniform(300, 1800), uniform(200, 1400));
                Form->resize(size);
                Actions << QStringLiteral("resize to %1 x %2").arg(size.width()).arg(size.height());
                break;
            }
            case 9: {
                QWidget* focus = QApplication::focusWidget();
                if (!focus) break;
                const bool space = uniform(0, 1) == 1;
                Actions
                    << QStringLiteral("%1 on %2").arg(space ? "Space" : "Tab", focus->objectName());
                QTest::keyClick(focus, space ? Qt::Key_Space : Qt::Key_Tab);
                // Only Space presses a button, and a press by keyboard updates the shadow the same
                // way as a click.
                if (space && qobject_cast<QAbstractButton*>(focus)) Pressed(focus);
                break;
            }
        }

        // After "Ende" or a close, the window must be hidden with no run advancing or paused. It
        // is then opened anew and the invariants are skipped for that action.
        if (Form->StopRequested()) {
            if (Form->isVisible() || Form->RunAdvancing() || Form->Paused())
                QFAIL(qPrintable(QStringLiteral("seed %1: closing left the run going after: %2")
                                     .arg(seed)
                                     .arg(Actions.join(QStringLiteral("; ")))));
            ++closings;
            Actions << QStringLiteral("-- window closed, opened anew --");
            OpenWindow();
            continue;
        }
        // The screen comparison runs only on every 97th action.
        const QString broken = CheckInvariants(action % ScreenCheckInterval == 0);
        if (!broken.isEmpty())
            QFAIL(qPrintable(QStringLiteral("seed %1, action %2: %3\nactions: %4")
                                 .arg(seed)
                                 .arg(action)
                                 .arg(broken, Actions.join(QStringLiteral("; ")))));
    }
    qInfo("seed %u: %d actions, %d closings", seed, ActionCount, closings);
}

QTEST_MAIN(TRandomActionsTest)
#include "random_actions_test.moc"
