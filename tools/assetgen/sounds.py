"""Synthesised sound effects, written as mono 16-bit PCM WAV at 44,100 Hz:
noise bursts through simple filters with envelopes, and sine chimes, each
normalised a little below full scale so that nothing clips."""
import math
import os
import random
import struct
import wave

RATE = 44100
PEAK = 0.89  # about -1 dBFS


def _n(seconds):
    return int(round(seconds * RATE))


def _lowpass(samples, cutoff_of_t):
    """One-pole low-pass whose cutoff (Hz) may change over time."""
    out, y = [], 0.0
    for i, s in enumerate(samples):
        fc = cutoff_of_t(i / RATE)
        a = 1.0 - math.exp(-2.0 * math.pi * fc / RATE)
        y += a * (s - y)
        out.append(y)
    return out


def _highpass(samples, cutoff):
    out, y, prev = [], 0.0, 0.0
    a = 1.0 / (1.0 + 2.0 * math.pi * cutoff / RATE)
    for s in samples:
        y = a * (y + s - prev)
        prev = s
        out.append(y)
    return out


def _noise(count, seed):
    rnd = random.Random(seed)
    return [rnd.uniform(-1.0, 1.0) for _ in range(count)]


def _fade(samples, attack=0.002, release=0.004):
    """Short ramps at both ends so that no sound starts or stops with a click."""
    a, r = _n(attack), _n(release)
    n = len(samples)
    for i in range(min(a, n)):
        samples[i] *= i / a
    for i in range(min(r, n)):
        samples[n - 1 - i] *= i / r
    return samples


def _normalise(samples, peak=PEAK):
    top = max(abs(s) for s in samples) or 1.0
    return [s * peak / top for s in samples]


def nasa():
    """Radio blip before each line of mission control: two quick tones over static."""
    n = _n(0.15)
    static = _highpass(_lowpass(_noise(n, 1), lambda t: 5000), 900)
    out = []
    for i in range(n):
        t = i / RATE
        f = 1650.0 if t < 0.065 else 2200.0
        gate = 1.0 if (0.004 < t < 0.06) or (0.075 < t < 0.138) else 0.0
        tone = math.sin(2 * math.pi * f * t) + 0.25 * math.sin(2 * math.pi * 3 * f * t)
        out.append(0.55 * gate * tone + 0.15 * static[i] * (1 - 0.5 * gate))
    # Gate edges are softened by a light low-pass over the whole blip.
    return _fade(_normalise(_lowpass(out, lambda t: 7000), 0.75))


def big_explosion():
    """The planet bursting: a sharp crack, then a long, deep roar that rumbles away."""
    n = _n(2.6)
    noise = _noise(n, 2)
    roar = _lowpass(noise, lambda t: 90 + 1400 * math.exp(-t * 3.2))
    roar = _lowpass(roar, lambda t: 400 + 2600 * math.exp(-t * 2.5))
    crack = _lowpass(_noise(n, 3), lambda t: 6000)
    rnd = random.Random(4)
    out, wobble, target, phase = [], 0.8, 0.8, 0.0
    for i in range(n):
        t = i / RATE
        if i % 2205 == 0:
            target = 0.6 + 0.4 * rnd.random()
        wobble += (target - wobble) * 0.0015  # glide, a step would click
        # The roar loses loudness as its filter closes; the gain makes up for it,
        # and the last factor brings the tail down to silence at the end.
        env = (1 - math.exp(-t * 120)) * math.exp(-t * 1.0) * (1 - (t / 2.6) ** 3)
        gain = 1 + 2.5 * (1 - math.exp(-t * 3.2))
        f = 55.0 * math.exp(-t * 0.45) + 24.0
        phase += 2 * math.pi * f / RATE
        rumble = math.sin(phase) * math.exp(-t * 0.9)
        out.append(env * (3.2 * gain * roar[i] * wobble + 0.55 * rumble) +
                   crack[i] * math.exp(-t * 28) * 0.9)
    return _fade(_normalise(out), release=0.05)


def menu():
    """A soft tick when the menu selection moves."""
    n = _n(0.05)
    click = _lowpass(_noise(n, 5), lambda t: 3000)
    out = []
    for i in range(n):
        t = i / RATE
        env = math.exp(-t * 90)
        f = 1320.0 - 4000.0 * t
        out.append(env * (math.sin(2 * math.pi * f * t) + 0.35 * click[i] * math.exp(-t * 400)))
    return _fade(_normalise(out, 0.6), attack=0.001, release=0.006)


def explosion():
    """A meteor or satellite blowing up: a short blast of noise that darkens as it fades."""
    n = _n(0.5)
    noise = _lowpass(_noise(n, 6), lambda t: 250 + 3500 * math.exp(-t * 9))
    noise = _lowpass(noise, lambda t: 600 + 5000 * math.exp(-t * 7))
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        env = (1 - math.exp(-t * 400)) * math.exp(-t * 7.5)
        phase += 2 * math.pi * (110 * math.exp(-t * 4) + 40) / RATE
        out.append(env * (2.6 * noise[i] + 0.35 * math.sin(phase)))
    return _fade(_normalise(out, 0.85), release=0.02)


def coin():
    """Ore credited: a bright two-note chime, the second note ringing on."""
    n = _n(0.2)
    notes = ((0.0, 1318.5), (0.055, 1975.5))  # E6 then B6
    out = []
    for i in range(n):
        t = i / RATE
        s = 0.0
        for start, f in notes:
            if t >= start:
                u = t - start
                decay = 28.0 if start == 0.0 else 14.0
                env = min(1.0, u / 0.002) * math.exp(-u * decay)
                if start == 0.0 and t >= notes[1][0]:
                    env *= math.exp(-(t - notes[1][0]) * 60)
                s += env * (math.sin(2 * math.pi * f * u) + 0.3 * math.sin(2 * math.pi * 2 * f * u) +
                            0.12 * math.sin(2 * math.pi * 3 * f * u))
        out.append(s)
    return _fade(_normalise(out, 0.8), attack=0.0005, release=0.01)


SOUNDS = {"nasa": nasa, "big_explosion": big_explosion, "menu": menu,
          "explosion": explosion, "coin": coin}


def write_wav(path, samples):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(s * 32767)))))
                      for s in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def write_all(audio_dir):
    for name, make in SOUNDS.items():
        write_wav(os.path.join(audio_dir, name + ".wav"), make())
