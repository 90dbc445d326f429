#pragma once
// Widget tests need one application object for the whole test program; CTest runs them on the
// offscreen platform.

namespace Testing {

// Creates the application on the first call (kept until the program ends).
void EnsureQtApplication();

// As a member declared before a fixture's widgets: the application exists before they do.
struct QtApplicationMember {
    QtApplicationMember() { EnsureQtApplication(); }
};

}  // namespace Testing
