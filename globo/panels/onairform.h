#pragma once
// The fields of the on-air settings dialog, read and checked apart from it:
// the state they give, or a message naming the first bad field.

#include "settings.h"

struct OnAirForm {
    bool wsjtxOn = true;
    QString wsjtxPort, wsjtxGroup;
    bool followWsjtx = false;
    bool clusterOn = false;
    QString clusterHost, clusterPort, callsign;
    int fadeMinutes = 15;
};

struct OnAirFormReading {
    OnAirState state;  // what the fields give, when problem is empty
    QString problem;   // one line naming the bad field, or empty
    QString field;     // that field's object name in the dialog
};

OnAirForm formOf(const OnAirState& state);
// `base` gives what the form does not hold (the spots panel's band).
OnAirFormReading readOnAirForm(const OnAirForm& form, OnAirState base);
