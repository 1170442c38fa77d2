#include "WindowKitMain.h"

int main(int, char**) { return 0; }
