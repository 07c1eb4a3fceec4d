/*
 * Sets up and advances two coupled oscillators of unit mass. Callers first call ResetPendulums to
 * zero both displacements and set the start velocities, then call StepPendulums repeatedly. Each
 * step updates a velocity from the restoring and coupling forces and then moves the displacement
 * with that new velocity.
 */
#include "pendulum_model.h"

void ResetPendulums(TPendulum& pendulum1, TPendulum& pendulum2, const TResetControls& controls) {
    pendulum1.X = 0;
    pendulum2.X = 0;
    // The cast comes before the division, so an odd position keeps its half: 155 gives -15.5, not
    // -15. The default 150 gives -15, which moves upward because positive X is drawn downward.
    const Extended startVelocity = static_cast<Extended>(-controls.ImpulsePosition) / ImpulseScale;
    pendulum1.V = startVelocity;
    switch (controls.Phase) {
        case TPhase::InPhase:
            pendulum2.V = pendulum1.V;
            break;
        case TPhase::QuarterWave:
            pendulum2.V = 0;
            break;
        case TPhase::Opposite:
            pendulum2.V = -pendulum1.V;
            break;
    }
}

double StepPendulums(TPendulum& pendulum1, TPendulum& pendulum2, const TStepControls& controls) {
    // With the switch off, k is 0 and the two oscillators move independently. The default 600
    // gives k = 6.
    const double couplingK = controls.CouplingOn ? controls.CouplingPosition / CouplingScale : 0.0;
    const double restoringD = controls.RestoringPosition;
    // The default speed 30 gives dt = 30 / 300000 = 1e-4.
    const double timeStep = controls.SpeedPosition / TimeStepScale;

    const Extended k = couplingK;
    const Extended d = restoringD;
    const Extended dt = timeStep;

    // This copy lets pendulum2's coupling term read pendulum1's displacement as it was before the
    // next two lines change it.
    const TPendulum pendulum1Before = pendulum1;
    // The step is semi-implicit: the velocity comes from the old displacement, and the position
    // then uses the new velocity.
    pendulum1.V = pendulum1.V + (-d * pendulum1.X + (pendulum2.X - pendulum1.X) * k) * dt;
    pendulum1.X = pendulum1.X + pendulum1.V * dt;
    pendulum2.V = pendulum2.V + (-d * pendulum2.X + (pendulum1Before.X - pendulum2.X) * k) * dt;
    pendulum2.X = pendulum2.X + pendulum2.V * dt;
    // The returned step is the double value, not its Extended copy.
    return timeStep;
}
