// Public entry points of the engine core.
#pragma once

#include "engine/core/RV_blur.h"
#include "engine/core/RV_buffer.h"
#include "engine/core/RV_dispatcher.h"
#include "engine/core/RV_errors.h"
#include "engine/core/RV_kernelregistry.h"
#include "engine/core/RV_math.h"
#include "engine/core/RV_memory.h"
#include "engine/core/RV_progress.h"
#include "engine/core/RV_random.h"
#include "engine/core/RV_records.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_startup.h"
#include "engine/core/RV_system.h"
#include "engine/core/RV_tables.h"
#include "engine/core/RV_textures.h"
#include "engine/core/kernelthreads.h"
