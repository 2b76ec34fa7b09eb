#include "mainwindow/hdrstandins.h"
