#pragma once

#include <QTimer>
#include <QWidget>
#include <memory>

#include "displacement_plot.h"
#include "oscillator_view.h"
#include "pendulum_model.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;
class TPictureBox;
class TSvgPicture;

// The one window of the program: controls, drawing areas, information screen and the run.
//
// A run advances one step per pass of a zero-interval timer, so the event loop handles every
// click between two steps. The timer runs only while a run exists and is neither paused nor
// ending; nothing polls.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    const TPendulum& Pendulum1() const { return Pendulums[0]; }
    const TPendulum& Pendulum2() const { return Pendulums[1]; }
    double SimTime() const { return Time; }
    bool Paused() const { return IsPaused; }
    bool StopRequested() const { return IsStopRequested; }
    bool RunAdvancing() const { return RunTimer.isActive(); }
    const QImage& FrameImage() const { return FrameBitmap->Image(); }
    const QImage& PlotImage() const { return Plot->Image(); }

    // The pictures that only serve as sources beneath the drawing areas; they show nothing of
    // their own and stay out of the accessibility tree.
    QWidgetList SourcePictures() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void FormActivate();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();

    void RunSimulation();
    void RunPass();
    void UpdateRunTimer();
    void DrawAndShowFrame();
    void SwapButtons(QPushButton* hidden, QPushButton* shown);
    TResetControls ResetControls() const;
    TStepControls StepControls() const;

    void CreateControlPanel();
    void CreateInformationScreen();

    TPendulum Pendulums[2];
    double Time = 0;
    bool IsPaused = false;
    bool IsStopRequested = false;
    bool RunExists = false;
    bool Activated = false;
    QTimer RunTimer;
    // Shared with the picture boxes, which are destroyed after the members of this class.
    std::shared_ptr<TFrameBitmap> FrameBitmap;
    std::shared_ptr<TDisplacementPlot> Plot;

    TPictureBox* Image1 = nullptr;
    TPictureBox* PaintBox1 = nullptr;
    TPictureBox* Image2 = nullptr;
    TPictureBox* PaintBox2 = nullptr;
    QWidget* Panel4 = nullptr;
    QWidget* Panel1 = nullptr;
    QWidget* Panel2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QScrollBar* ScrollBar1 = nullptr;
    QScrollBar* ScrollBar2 = nullptr;
    QScrollBar* ScrollBar3 = nullptr;
    QScrollBar* ScrollBar4 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* Button6 = nullptr;
    QPushButton* Button7 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    TSvgPicture* Image3 = nullptr;
};
