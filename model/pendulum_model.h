#pragma once

#include <limits>

// Extended precision for the oscillator state: long double, which is the x87 80-bit format on
// x86-64, IEEE binary128 on arm64 Linux and the same as double under MSVC and on Apple arm64.
// RESONELLA_EXTENDED_DOUBLE builds with double, to check those platforms on any machine.
#ifdef RESONELLA_EXTENDED_DOUBLE
using Extended = double;
#else
using Extended = long double;
#endif
static_assert(std::numeric_limits<Extended>::digits >= std::numeric_limits<double>::digits,
              "the oscillator state needs a format at least as precise as double");

// State of one oscillator of unit mass. Positive X is drawn downward on the screen.
struct TPendulum {
    Extended X = 0;
    Extended V = 0;
};

// The excitation phase: how the second oscillator is pushed at a reset.
enum class TPhase {
    InPhase,      // "0": pushed the same way as the first
    QuarterWave,  // "pi/2": not pushed
    Opposite,     // "pi": pushed the opposite way
};

// Slider positions and settings read at a reset.
struct TResetControls {
    int ImpulsePosition = 150;  // start velocity of Pendulum1 = -ImpulsePosition / 10
    TPhase Phase = TPhase::QuarterWave;
};

// Slider positions and settings read at every step.
struct TStepControls {
    int CouplingPosition = 600;  // k = CouplingPosition / 100 while CouplingOn
    int RestoringPosition = 80;  // D = RestoringPosition
    int SpeedPosition = 30;      // dt = SpeedPosition / 300000
    bool CouplingOn = true;
};

inline constexpr double CouplingScale = 100.0;
inline constexpr double TimeStepScale = 300000.0;
inline constexpr int ImpulseScale = 10;

// Sets both displacements to zero and the start velocities from the impulse and the phase.
void ResetPendulums(TPendulum& pendulum1, TPendulum& pendulum2, const TResetControls& controls);

// Advances both oscillators by one semi-implicit Euler step and returns the step size used.
// Both coupling terms see the displacements from the start of the step.
double StepPendulums(TPendulum& pendulum1, TPendulum& pendulum2, const TStepControls& controls);
