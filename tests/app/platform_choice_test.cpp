/*
 * Checks PreferredPlatform's choice of a platform string from session facts, and
 * CurrentSessionFacts' detection of a platform option on the command line. The tables expect
 * "xcb;wayland" only for a Wayland session that has an X11 display, a toolkit version below 6.8
 * and no platform named by environment or argument. Every other row expects the empty value. Each
 * row changes one fact of a base case, so each row isolates one condition.
 */
#include "platform_choice.h"

#include <QTest>

// Registers TSessionFacts so it can be a column in a data table.
Q_DECLARE_METATYPE(TSessionFacts)

class TPlatformChoiceTest : public QObject {
    Q_OBJECT

private slots:
    void ChoosesXwaylandOnlyWhereItPays_data();
    void ChoosesXwaylandOnlyWhereItPays();
    void ReadsThePlatformArgument_data();
    void ReadsThePlatformArgument();
};

namespace {

// Base facts: a wayland session with display ":0" and the given toolkit version; other fields keep
// their defaults.
TSessionFacts WaylandDesktop(const char* toolkitVersion) {
    TSessionFacts facts;
    facts.SessionType = "wayland";
    facts.X11Display = ":0";
    facts.ToolkitVersion = QVersionNumber::fromString(QLatin1String(toolkitVersion));
    return facts;
}

}  // namespace

void TPlatformChoiceTest::ChoosesXwaylandOnlyWhereItPays_data() {
    QTest::addColumn<TSessionFacts>("facts");
    QTest::addColumn<QByteArray>("platform");

    const QByteArray xwayland = "xcb;wayland";
    const QByteArray toolkitsOwn;
    QTest::newRow("Wayland desktop, Qt 6.4") << WaylandDesktop("6.4.2") << xwayland;
    QTest::newRow("Wayland desktop, Qt 6.7") << WaylandDesktop("6.7.3") << xwayland;
    QTest::newRow("Wayland desktop, Qt 6.8") << WaylandDesktop("6.8.0") << toolkitsOwn;
    QTest::newRow("Wayland desktop, Qt 6.10") << WaylandDesktop("6.10.1") << toolkitsOwn;

    // Each of these rows starts from 6.4.2, which alone would choose "xcb;wayland", and changes
    // one fact.
    TSessionFacts named = WaylandDesktop("6.4.2");
    named.RequestedPlatform = "wayland";
    QTest::newRow("QT_QPA_PLATFORM set") << named << toolkitsOwn;
    TSessionFacts argument = WaylandDesktop("6.4.2");
    argument.PlatformArgument = true;
    QTest::newRow("-platform given") << argument << toolkitsOwn;
    TSessionFacts noXwayland = WaylandDesktop("6.4.2");
    noXwayland.X11Display.clear();
    QTest::newRow("no Xwayland") << noXwayland << toolkitsOwn;
    TSessionFacts x11 = WaylandDesktop("6.4.2");
    x11.SessionType = "x11";
    QTest::newRow("X11 desktop") << x11 << toolkitsOwn;
    TSessionFacts unknown = WaylandDesktop("6.4.2");
    unknown.SessionType.clear();
    QTest::newRow("no session type") << unknown << toolkitsOwn;
}

void TPlatformChoiceTest::ChoosesXwaylandOnlyWhereItPays() {
    QFETCH(TSessionFacts, facts);
    QFETCH(QByteArray, platform);
    QCOMPARE(PreferredPlatform(facts), platform);
}

void TPlatformChoiceTest::ReadsThePlatformArgument_data() {
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<bool>("platformArgument");

    QTest::newRow("none") << QByteArrayList{"resonella"} << false;
    QTest::newRow("-platform") << QByteArrayList{"resonella", "-platform", "xcb"} << true;
    QTest::newRow("--platform") << QByteArrayList{"resonella", "--platform", "wayland"} << true;
    QTest::newRow("other option") << QByteArrayList{"resonella", "-reverse"} << false;
    // argv[0] is the program name, so a program named "-platform" is not taken for the option;
    // "--platform" counts as well.
    QTest::newRow("program named so") << QByteArrayList{"-platform"} << false;
}

void TPlatformChoiceTest::ReadsThePlatformArgument() {
    QFETCH(QByteArrayList, arguments);
    QFETCH(bool, platformArgument);
    std::vector<char*> argv;
    // The pointers refer to the QByteArrays in arguments, which live until the comparison has
    // finished.
    for (QByteArray& argument : arguments) argv.push_back(argument.data());
    QCOMPARE(CurrentSessionFacts(int(argv.size()), argv.data()).PlatformArgument, platformArgument);
}

// No QApplication is created, because only plain functions are tested.
QTEST_APPLESS_MAIN(TPlatformChoiceTest)
#include "platform_choice_test.moc"
