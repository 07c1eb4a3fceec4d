#pragma once

#include <ostream>
#include <sstream>
#include <string>

#include "pendulum_model.h"

// Parts of readable names for parameterised tests: letters, digits and underscores only.

// "-0.5" becomes "m0p5", "1e+06" becomes "1e06".
inline std::string NamePart(double value) {
    std::ostringstream text;
    text << value;
    std::string part;
    for (const char c : text.str()) {
        if (c == '-')
            part += 'm';
        else if (c == '.')
            part += 'p';
        else if (c != '+')
            part += c;
    }
    return part;
}

// The phase by its caption: "0", "pi/2", "pi".
inline std::string NamePart(TPhase phase) {
    switch (phase) {
        case TPhase::InPhase:
            return "phase0";
        case TPhase::QuarterWave:
            return "phase_pi_2";
        case TPhase::Opposite:
            return "phase_pi";
    }
    return "phase_unknown";
}

// Both displacements of a frame: "X1_0p5_X2_m0p5".
inline std::string DisplacementsName(Extended x1, Extended x2) {
    return "X1_" + NamePart(double(x1)) + "_X2_" + NamePart(double(x2));
}

inline void PrintTo(TPhase phase, std::ostream* out) {
    *out << NamePart(phase);
}
