#!/bin/sh
# Plays trekveld in the focused window until killed: walks right, jumps every
# second and a half, and every six seconds (or after a trap) starts the level
# again with F4 and "Yes", so that the hero walks, falls and the view scrolls.
# The caller lets go of Right after killing it (xdotool keyup Right).
while :; do
    xdotool keydown Right
    for _ in 1 2 3 4; do
        sleep 1.5
        xdotool key --delay 100 space
    done
    xdotool keyup Right
    xdotool key F4
    sleep 0.3
    xdotool key y
    sleep 0.5
done
