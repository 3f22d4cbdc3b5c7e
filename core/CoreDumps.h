#pragma once

// No core file of the program, and no reading of its memory by other processes of the user
// (ptrace, /proc/PID/mem): a crash or a curious local program would otherwise find the
// passwords that the program holds. Release builds call it at start; debug builds, and
// builds configured with PELLIX_ALLOW_CORE_DUMPS=ON, do not. False when the system refused.
bool forbidCoreDumps();
