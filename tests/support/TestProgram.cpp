#include "support/TestProgram.h"

TestProgram::TestProgram()
{
    // The profiles keep their password in the file, as these tests expect, with or without a
    // keyring, and no copy of it goes to the keyring that parallel tests share (the move to the
    // keyring is tested on a private one, in tst_botprofiles).
    program.profiles().setMovesPlainPasswords(false);
    program.createWindows();
}
