#pragma once

// Makes the online services' start-up root once the first scene of the run has loaded; it then
// survives every later scene load.
void InstallServicesRoot();
