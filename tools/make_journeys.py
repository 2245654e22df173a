#!/usr/bin/env python3
"""Writes the scripted player journeys content/autopilot/journey-*.txt.

A journey walks the menu by its buttons and rides levels with their autopilot presses, so the
level part is copied from content/autopilot/levelNN.txt: run this again after re-recording an
autopilot ride (tools/record_autopilot) or renaming a menu button.

    python3 tools/make_journeys.py
"""
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
AUTOPILOT = os.path.join(ROOT, "content", "autopilot")

MENU_SCENE = 2
LEVEL_ONE_SCENE = 3


def ride(level):
    """The press lines of a level's autopilot ride, without its comments."""
    with open(os.path.join(AUTOPILOT, "level%02d.txt" % level)) as f:
        return [line.rstrip("\n") for line in f if line.strip() and not line.lstrip().startswith("#")]


def click_when_shown(path, wait=0.5):
    return ["at shown " + path, "%.1f click %s" % (wait, path)]


def first_bike():
    lines = [
        "# A new player's first ride: the garage opens on the first bike, which is ridden; free ride,",
        "# page 1, level 1 ridden to the finish with its autopilot presses, and home to the menu.",
        "# Play it on a fresh data folder:",
        "#   ridgeflip --headless --data-dir D --input content/autopilot/journey-first-bike.txt",
        "# (written by tools/make_journeys.py)",
    ]
    lines += click_when_shown("MenuPanel/Play", 1.0)
    lines += click_when_shown("BikeSelection/Ride")
    # The first ride tells the player how the race mode opens.
    lines += click_when_shown("MultiplayerPopup/MultiplayerPopupCard/RaceNoticeOk")
    lines += click_when_shown("CombinedModeSelection/FreeRide")
    lines += click_when_shown("FreeModeSelection/FreePage1")
    lines += click_when_shown("Slot1/Level1")
    lines += ["at scene %d" % LEVEL_ONE_SCENE] + ride(1)
    lines += click_when_shown("LevelCompletepanel/Card/Home", 1.0)
    lines += ["at scene %d" % MENU_SCENE, "at shown MenuPanel/Play"]
    return lines


def buy_bike():
    lines = [
        "# Buying the second bike: the garage, one bike on, bought with coins and ridden.",
        "# Needs 500 coins in the store and is the game's second start, e.g. right after",
        "# journey-first-bike.txt on the same data folder (the second start opens with the",
        "# cross-promotion panel, closed first; it shows one of three promotions; then the daily",
        "# panel offers the day-1 reward, closed too):",
        "#   ridgeflip --headless --data-dir D --input content/autopilot/journey-buy-bike.txt",
        "# (written by tools/make_journeys.py)",
    ]
    lines += ["at shown CrossPromo"]
    lines += ["0.5 click PromoClose%d" % i for i in (1, 2, 3)]
    lines += click_when_shown("DailyPanel/DailyPanelCard/DailyClose")
    lines += click_when_shown("MenuPanel/Play", 1.0)
    lines += click_when_shown("BikeSelection/Browse/Next")
    lines += click_when_shown("BikeSelection/Buy")
    lines += click_when_shown("BikeSelection/Ride")
    lines += ["at shown CombinedModeSelection/FreeRide"]
    return lines


def ride_until(level, until):
    """The press lines of a level's autopilot ride up to `until` seconds, and what is still held."""
    lines, held = [], set()
    for line in ride(level):
        if line.startswith("when "):  # a card's answer, not a timed press
            lines.append(line)
            continue
        time, action, button = line.split(" ", 2)
        if float(time) > until:
            break
        lines.append(line)
        if action == "press":
            held.add(button)
        elif action == "release":
            held.discard(button)
    return lines, held


def menu_to_level_one():
    lines = click_when_shown("MenuPanel/Play", 1.0)
    lines += click_when_shown("BikeSelection/Ride")
    lines += click_when_shown("MultiplayerPopup/MultiplayerPopupCard/RaceNoticeOk")
    lines += click_when_shown("CombinedModeSelection/FreeRide")
    lines += click_when_shown("FreeModeSelection/FreePage1")
    lines += click_when_shown("Slot1/Level1")
    return lines


# A video card of the ad networks counts down 5 s (content/ads.json); the viewer closes it after.
VIDEO_WATCHED = 5.5
# Level 3's autopilot ride passes its last checkpoint between 36 and 38 s.
LEVEL_THREE_PAST_LAST_CHECKPOINT = 38.5


def crash_where_you_stand(wait=1.0):
    """Full throttle leaning back: the bike loops over and the rider lands on his back."""
    return ["%.1f press Throttle" % wait, "%.1f press LeanBack" % wait]


def let_go(shown):
    return ["at shown " + shown, "0.1 release LeanBack", "0.1 release Throttle"]


def revive_video():
    lines = [
        "# Failing level 3 and watching the revive video: levels 1 and 2 ridden (the interstitial",
        "# after level 2 watched and closed), level 3 ridden past its last checkpoint, then four",
        "# crashes: three free respawns at the checkpoint, and the fourth brings the revive offer.",
        "# Its video is watched to the end; the revived bike rides on from the checkpoint to the",
        "# finish. Play it on a fresh data folder:",
        "#   ridgeflip --headless --data-dir D --input content/autopilot/journey-revive-video.txt",
        "# (written by tools/make_journeys.py)",
    ]
    lines += menu_to_level_one()
    lines += ["at scene %d" % LEVEL_ONE_SCENE] + ride(1)
    lines += click_when_shown("LevelCompletepanel/Card/Next", 1.0)
    lines += ["at scene %d" % (LEVEL_ONE_SCENE + 1)] + ride(2)
    lines += ["at shown PeltoCard/Card", "%.1f click PeltoCardClose" % VIDEO_WATCHED]
    lines += click_when_shown("LevelCompletepanel/Card/Next", 1.0)
    level_three = LEVEL_ONE_SCENE + 2
    pressed, held = ride_until(3, LEVEL_THREE_PAST_LAST_CHECKPOINT)
    after = LEVEL_THREE_PAST_LAST_CHECKPOINT + 0.1
    lines += ["at scene %d" % level_three] + pressed
    lines += ["%.1f release %s" % (after, button) for button in sorted(held)]
    lines += crash_where_you_stand(after + 0.1)
    for _ in range(3):
        lines += let_go("LevelFailedPanel/FreeRespawn/Respawn")
        lines += ["1.0 click LevelFailedPanel/FreeRespawn/Respawn", "at scene %d" % level_three]
        lines += crash_where_you_stand()
    lines += let_go("LevelFailedPanel/ReviveOffer/WatchVideo")
    lines += ["1.0 click LevelFailedPanel/ReviveOffer/WatchVideo"]
    lines += ["at shown VexaCard/Card", "%.1f click VexaCardClose" % VIDEO_WATCHED]
    lines += ["at scene %d" % level_three, "1.0 press Throttle", "at shown LevelCompletepanel/Card/Next"]
    return lines


def double_coins():
    lines = [
        "# Doubling the coins of a completion: level 1 ridden to the finish, the cash doubler's video",
        "# watched to the end, and home to the menu with twice the level's coins.",
        "# Play it on a fresh data folder:",
        "#   ridgeflip --headless --data-dir D --input content/autopilot/journey-double-coins.txt",
        "# (written by tools/make_journeys.py)",
    ]
    lines += menu_to_level_one()
    lines += ["at scene %d" % LEVEL_ONE_SCENE] + ride(1)
    lines += click_when_shown("CashDoubler/DoubleCoins", 1.0)
    lines += ["at shown VexaCard/Card", "%.1f click VexaCardClose" % VIDEO_WATCHED]
    lines += click_when_shown("LevelCompletepanel/Card/Home", 1.0)
    lines += ["at scene %d" % MENU_SCENE, "at shown MenuPanel/Play"]
    return lines


def daily_reward():
    claim = "DailyPanel/DailyPanelCard/ClaimReward"
    lines = [
        "# Claiming the day-1 reward: on a new player's first visit the daily panel opens over the",
        "# menu; its claim pays 1000 coins and the first bike, and the countdown to day 2 starts.",
        "# Play it on a fresh data folder:",
        "#   ridgeflip --headless --data-dir D --input content/autopilot/journey-daily-reward.txt",
        "# (written by tools/make_journeys.py)",
        "at scene %d" % MENU_SCENE,
    ]
    lines += click_when_shown(claim)
    lines += ["at shown DailyPanel/DailyPanelCard/NextReward"]
    lines += click_when_shown("DailyPanel/DailyPanelCard/DailyClose", 1.0)
    lines += ["at shown MenuPanel/Play"]
    return lines


def buy_handlebar():
    lines = [
        "# Customising the first bike: the garage, the customise view, the drag bar bought with coins",
        "# and seen on the bike, back to the garage ready to ride it.",
        "# Needs 2000 coins in the store:",
        "#   ridgeflip --headless --data-dir D --input content/autopilot/journey-buy-handlebar.txt",
        "# (written by tools/make_journeys.py)",
    ]
    lines += click_when_shown("MenuPanel/Play", 1.0)
    lines += click_when_shown("BikeSelection/Customise")
    lines += click_when_shown("PartTabs/HandleTab")
    lines += click_when_shown("HandleVariants/Handle3")
    lines += click_when_shown("ConfirmDialog/ConfirmDialogCard/ConfirmYes")
    lines += click_when_shown("Customisation/CustomBack", 1.0)
    lines += ["at shown BikeSelection/Ride"]
    return lines


def music_off():
    music = "SettingsPanel/SettingsPanelCard/Music/"
    lines = [
        "# Turning the music off in the settings: the note beside the music slider silences it, the",
        "# silent volume is stored, and the next start of the game finds the music off. Play it twice",
        "# on the same data folder:",
        "#   ridgeflip --headless --data-dir D --input content/autopilot/journey-music-off.txt",
        "# (written by tools/make_journeys.py)",
        "at scene %d" % MENU_SCENE,
        # Every second launch opens on one of the three cross-promotions: its close button is
        # tapped (the two hidden ones ignore the tap).
    ] + ["0.2 click PromoClose%d" % i for i in (1, 2, 3)] + [
        # Before the daily offer comes up over the menu; the note waits for the settings the menu
        # reads back two seconds after it starts.
        "0.5 click MenuPanel/Settings",
    ]
    lines += click_when_shown(music + "MusicMute", 2.0)
    lines += click_when_shown("SettingsPanel/SettingsPanelCard/SettingsBack")
    lines += ["at shown MenuPanel/Play"]
    return lines


def main():
    for name, lines in (("journey-first-bike.txt", first_bike()), ("journey-buy-bike.txt", buy_bike()),
                        ("journey-revive-video.txt", revive_video()),
                        ("journey-double-coins.txt", double_coins()),
                        ("journey-daily-reward.txt", daily_reward()),
                        ("journey-buy-handlebar.txt", buy_handlebar()),
                        ("journey-music-off.txt", music_off())):
        with open(os.path.join(AUTOPILOT, name), "w") as f:
            f.write("\n".join(lines) + "\n")
        print("wrote content/autopilot/" + name)


if __name__ == "__main__":
    main()
