# Sourced by the level benchmarks: the automation script that plays a level of the gameplay scene as a player
# does, from the garage with the autopilot driving and the drive's HUD up.
# level_drive_script MODE LEVEL   (LEVEL from 0; 15 is the bonus level)
level_drive_script() {
  local level=$2 bonus=0
  if (($2 == 15)); then level=3 bonus=1; fi
  printf '%s\n' "pref int First 1" "pref int mode $1" "pref int level_number $level" "pref int bonus_level $bonus" \
    "scene VelPlayMenu" "frames 2" "autopilot on" "click VelPlayUI.Selectbtn" \
    "wait-until active VelPlayUI.startpanel true timeout 8" "wait 2"
}
