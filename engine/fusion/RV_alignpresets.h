// Alignment tuning: the values the alignment searches read, written only by
// RV_UI_SetAlignQualityValues while no search runs.
#pragma once

extern int RV_align_mulitpass_maxpasses;          // most passes of the multi-pass mode
extern float RV_align_multipass_minimumimprove;   // a further pass needs more improvement than this
extern float RV_align_scroll_radius;              // shift range, share of the mean side length
extern int RV_align_scroll_equallinesx_stop;      // 2 x horizontal offsets without improvement that end a phase
extern int RV_align_scroll_equallinesy_stop;      // 2 x vertical offsets without improvement that end a phase
extern int RV_align_scroll_abtastrate;            // shift samples per row and per column
extern int RV_align_detail_equallines_stop;       // offsets without improvement that end a mesh point's search
extern float RV_align_zoom_percent;               // largest scale change
extern int RV_align_zoom_steps;                   // scale steps on each side of 1
extern int RV_align_zoom_centersteps;             // zoom pivot steps on each side of the centre
extern int RV_align_zoom_abtastrate;              // zoom sampling off the centre
extern int RV_align_zoom_abtastrateC;             // zoom sampling at the centre
extern float RV_align_rotate_maxangle;            // largest rotation in degrees
extern int RV_align_rotate_anglesteps;            // angle steps on each side of 0
extern int RV_align_rotate_centersteps;           // rotation pivot steps on each side of the centre
extern int RV_align_rotate_abtastrate;            // rotation sampling off the centre
extern int RV_align_rotate_abtastrateC;           // rotation sampling at the centre

extern int RV_align_skip_on_no_change;            // drop an exposure a pass left unchanged
extern float RV_def_pic_min_equality;             // least congruence of an accepted result
extern float RV_align_minimum_improvement;        // least improvement of an accepted result
// 1 (the start value; no preset changes it): a step is kept only when it
// also improves the congruence of the box-filtered exposure (radius 2) by the
// least improvement, so that a fit to noise is refused. 0 leaves the test out.
extern int RV_align_lowpass_check;
// Switches the searches are built for at 0; nothing changes them.
extern int RV_align_use_self_congruence;
extern int RV_align_pass_reduce;
extern int RV_align_zoom_predict_direction;
