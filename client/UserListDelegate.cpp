#include "client/UserListDelegate.h"
