#!/usr/bin/env python3
"""Measures a recording of the game's sound (ironring --record-sound FILE).

FILE is the device's output as SDL's disk driver wrote it (16-bit stereo,
44100 Hz, no header); FILE.plays.tsv tells which sound started at which
frame. Prints, for the menus, the bout and the after-battle part:

  loudness (RMS dBFS), peak, samples at full scale (clipping), drop-outs
  (50 ms at the noise floor);
  the crowd's and the music's level, and how far each one-off sound
  (hits, the bell, cries) rises above what was playing just before it;
  clicks: single-sample jumps far larger than the signal around them.

--json prints the same as one JSON object; --check exits 1 when the mix
clips, when a hit is not clearly above the crowd, when the bout drops to
silence, or when it clicks.
"""
import argparse
import json
import sys

import numpy as np

RATE = 44100
FULL = 32767


def db(x):
    return float(20.0 * np.log10(max(float(x), 1e-9)))


def read_plays(path):
    plays = []
    with open(path) as f:
        header = f.readline().rstrip("\n").split("\t")
        for line in f:
            cells = line.rstrip("\n").split("\t")
            if len(cells) != len(header):
                continue
            row = dict(zip(header, cells))
            row["frame"] = int(row["frame"])
            row["volume"] = float(row["volume"])
            row["loop"] = row["loop"] == "1"
            row["music"] = row["music"] == "1"
            plays.append(row)
    return plays


def short_rms(mono, window):
    """RMS over consecutive windows of `window` frames."""
    n = len(mono) // window
    if n == 0:
        return np.zeros(0)
    blocks = mono[: n * window].reshape(n, window)
    return np.sqrt(np.mean(blocks * blocks, axis=1))


def clicks(stereo, start, end):
    """Frames where the second difference jumps far beyond its surroundings."""
    seg = stereo[start:end].astype(np.float64) / FULL
    if len(seg) < 2048:
        return []
    found = []
    for ch in range(seg.shape[1]):
        d2 = np.abs(np.diff(seg[:, ch], n=2))
        w = 441  # 10 ms
        n = len(d2) // w
        if n < 3:
            continue
        blocks = d2[: n * w].reshape(n, w)
        typical = np.median(blocks, axis=1)
        # A click stands out from the blocks on both sides of it, not just its own.
        ref = np.maximum(typical, np.maximum(np.roll(typical, 1), np.roll(typical, -1)))
        peak = blocks.max(axis=1)
        at = blocks.argmax(axis=1)
        for b in np.nonzero((peak > 0.08) & (peak > 40.0 * np.maximum(ref, 1e-4)))[0]:
            found.append(start + int(b) * w + int(at[b]) + 1)
    return sorted(set(found))


def section_stats(stereo, start, end):
    seg = stereo[start:end]
    if len(seg) == 0:
        return None
    f = seg.astype(np.float64) / FULL
    mono = f.mean(axis=1)
    st = short_rms(mono, 2205)  # 50 ms
    full = int(np.count_nonzero(np.abs(seg.astype(np.int32)) >= FULL))
    return {
        "seconds": round(len(seg) / RATE, 2),
        "rms_dbfs": round(db(np.sqrt(np.mean(f * f))), 1),
        "peak_dbfs": round(db(np.abs(f).max()), 2),
        "full_scale_samples": full,
        "quiet_dbfs": round(db(np.percentile(st, 20)), 1) if len(st) else None,
        "loud_dbfs": round(db(np.percentile(st, 95)), 1) if len(st) else None,
        # 50 ms stretches at the noise floor: a drop-out where a loop should carry on.
        "silent_windows": int(np.count_nonzero(st < 10 ** (-60 / 20))),
    }


def rise_over(stereo, frame, length):
    """dB by which the sound starting at `frame` rises over the 300 ms before it."""
    mono = stereo.astype(np.float64).mean(axis=1) / FULL
    before = mono[max(0, frame - int(0.3 * RATE)) : max(0, frame - int(0.01 * RATE))]
    after = mono[frame : frame + length]
    if len(before) < 441 or len(after) < 441:
        return None
    b = short_rms(before, 441)
    a = short_rms(after, 441)
    return db(a.max()) - db(np.median(b))


def analyse(raw, plays_path):
    data = np.fromfile(raw, dtype="<i2")
    stereo = data[: len(data) // 2 * 2].reshape(-1, 2)
    plays = read_plays(plays_path)
    total = len(stereo)

    crowd = [p["frame"] for p in plays if p["clip"] == "Sounds/Crowd"]
    bout_start = crowd[0] if crowd else total
    # The bout ends with the last hit, bell or cry; what follows is the after-battle screen.
    in_bout = [p["frame"] for p in plays if p["frame"] >= bout_start and not p["loop"] and not p["music"]
               and p["source"] in ("Game", "SoundEffectManager")]
    bout_end = min(total, (max(in_bout) + int(2.5 * RATE)) if in_bout else total)
    # The menus: from the music that follows the bout (or, before a bout, from
    # the first music until the crowd comes in); the after-battle screen lies between.
    music = [p["frame"] for p in plays if p["music"]]
    later_music = [m for m in music if m >= bout_end]
    if later_music:
        menus = (later_music[0], total)
        after = (bout_end, later_music[0])
    else:
        menus = (music[0] if music else 0, bout_start)
        after = (bout_end, total)
    sections = {
        "menus": section_stats(stereo, *menus),
        "bout": section_stats(stereo, bout_start, bout_end),
        "after_battle": section_stats(stereo, *after),
        "whole": section_stats(stereo, 0, total),
    }

    # How far each one-off sound rises over the sound before it.
    lengths = {"Sounds/Punch": 0.12, "Sounds/Kick": 0.12, "Sounds/Block": 0.1, "Sounds/Bell": 0.4,
               "Sounds/CryKO": 0.5, "Sounds/CryHurt": 0.4, "Sounds/CryShout": 0.4, "Sounds/Click": 0.05,
               "Sounds/Whoosh": 0.2, "Sounds/Cheer": 1.5, "Sounds/Heartbeat": 1.0}
    by_clip = {}
    for p in plays:
        if p["loop"] and p["clip"] != "Sounds/Heartbeat":
            continue
        if p["music"]:
            continue
        r = rise_over(stereo, p["frame"], int(lengths.get(p["clip"], 0.2) * RATE))
        if r is None:
            continue
        by_clip.setdefault(p["clip"], []).append(r)
    sounds = {}
    for clip, rises in sorted(by_clip.items()):
        arr = np.array(rises)
        sounds[clip] = {"plays": len(rises), "median_rise_db": round(float(np.median(arr)), 1),
                        "least_rise_db": round(float(arr.min()), 1),
                        "buried": int(np.count_nonzero(arr < 3.0))}

    # Clicks in the whole recording, and which ones sit at a sound's start.
    # The very end is the game quitting mid-sound, not something a player hears.
    found = [c for c in clicks(stereo, 0, total) if c < total - int(0.1 * RATE)]
    starts = sorted(p["frame"] for p in plays)
    near_start = [c for c in found if any(abs(c - s) < 1100 for s in starts)]
    result = {
        "seconds": round(total / RATE, 2),
        "sections": sections,
        "sounds": sounds,
        "clicks": len(found),
        "clicks_at_sound_starts": len(near_start),
        "click_seconds": [round(c / RATE, 3) for c in found[:20]],
    }
    if sections["bout"] and sections["menus"]:
        result["music_dbfs"] = sections["menus"]["rms_dbfs"]
        result["crowd_dbfs"] = sections["bout"]["quiet_dbfs"]
    return result


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("recording")
    ap.add_argument("--plays", help="default: RECORDING.plays.tsv")
    ap.add_argument("--json", action="store_true")
    ap.add_argument("--check", action="store_true",
                    help="exit 1 on clipping, a hit buried under the crowd, or a click")
    a = ap.parse_args()
    r = analyse(a.recording, a.plays or a.recording + ".plays.tsv")
    if a.json:
        print(json.dumps(r, indent=1))
    else:
        print(f"{r['seconds']} s recorded")
        for name, s in r["sections"].items():
            if s:
                print(f"  {name:13} {s['seconds']:6.1f} s  rms {s['rms_dbfs']:6.1f} dBFS  peak {s['peak_dbfs']:6.2f}  "
                      f"quiet {s['quiet_dbfs']}  loud {s['loud_dbfs']}  full-scale samples {s['full_scale_samples']}  "
                  f"silent 50 ms {s['silent_windows']}")
        for clip, s in r["sounds"].items():
            print(f"  {clip:18} x{s['plays']:<4} rises {s['median_rise_db']:5.1f} dB (least {s['least_rise_db']:5.1f}), "
                  f"buried {s['buried']}")
        print(f"  clicks {r['clicks']} (at sound starts {r['clicks_at_sound_starts']}) {r['click_seconds']}")
    if not a.check:
        return 0
    problems = []
    whole = r["sections"]["whole"]
    if whole and whole["full_scale_samples"] > 0:
        problems.append(f"{whole['full_scale_samples']} samples at full scale")
    bout = r["sections"]["bout"]
    if bout and bout["silent_windows"] > 0:
        problems.append(f"the bout drops to silence for {bout['silent_windows']} stretches of 50 ms under the crowd")
    hits = [r["sounds"][c] for c in ("Sounds/Punch", "Sounds/Kick") if c in r["sounds"]]
    if not hits:
        problems.append("no punch or kick was heard")
    for c in ("Sounds/Punch", "Sounds/Kick"):
        s = r["sounds"].get(c)
        if s and s["median_rise_db"] < 6.0:
            problems.append(f"{c} rises only {s['median_rise_db']} dB over the crowd")
    if r["clicks"] > 0:
        problems.append(f"{r['clicks']} clicks at {r['click_seconds']} s")
    for p in problems:
        print("mix check: " + p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
