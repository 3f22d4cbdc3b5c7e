#pragma once

#include <QString>

// The project's web addresses as the build was given them (the CMake cache variables
// PELLIX_HOME_PAGE and PELLIX_ISSUE_TRACKER); each is empty when the build names none.
struct WebAddresses
{
    QString homePage;
    QString issueTracker;

    static WebAddresses fromBuild();
};
