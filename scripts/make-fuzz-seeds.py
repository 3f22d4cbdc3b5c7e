#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into fuzz/corpus/<target>/.

Seeds come from recordings of a real Eggdrop 1.8.4 party line (each received chunk or line
stored as a Python bytes repr) and from hand-written lines of the bot's notices, chat and
settings files. Each target reads its input in its own layout (see the head of each
fuzz/fuzz_<target>.cpp); the helpers below build those layouts.

Usage: scripts/make-fuzz-seeds.py [RECORDINGS_FOLDER]   (default /work/shared/eggdrop)
The corpus folders are emptied and written again. When build-fuzz/ holds a target (built by
scripts/fuzz-smoke), its seeds are minimised first: libFuzzer's -merge=1 keeps the smallest set
of them that reaches everything all of them reach.
"""
import ast
import hashlib
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
CORPUS = ROOT / "fuzz" / "corpus"
FUZZ_BUILD = ROOT / "build-fuzz" / "fuzz"
MAX_SEED = 4096
MAX_CUTS = {"telnetfilter": 16, "login": 32, "arrivals": 32}


def recorded_chunks(log):
    """The chunks of each connection of a transcript, in order: {name: [bytes, ...]}."""
    connections = {}
    for line in log.read_text().splitlines():
        match = re.match(r"\s*[\d.]+\s+(\S+)\s+RECV#\d+\s+\d+B\s+(b(['\"]).*\3)", line)
        if match:
            connections.setdefault(match.group(1), []).append(ast.literal_eval(match.group(2)))
    return connections


def recorded_blocks(lines_file):
    """The lines each client received in each step: [(step, client, [bytes, ...]), ...]."""
    blocks, step = [], ""
    for line in lines_file.read_text().splitlines():
        if line.startswith("=== STEP:"):
            step = line[len("=== STEP:"):].strip()
        elif line.startswith("--- ") and line.endswith(" received:"):
            blocks.append((step, line[4:-len(" received:")], []))
        elif line.startswith("    b") and blocks:
            blocks[-1][2].append(ast.literal_eval(line.strip()))
    return blocks


def split_seed(chunks, time_mask, max_cuts):
    """Control bytes for FuzzInput::takeSplitText: cuts at the chunk boundaries, then the text."""
    payload, cuts, offset = b"", [], 0
    for chunk in chunks:
        if payload and len(payload) + len(chunk) > MAX_SEED:
            break
        payload += chunk
        offset += len(chunk)
        cuts.append(offset)
    cuts = cuts[:-1]
    if len(cuts) > max_cuts:
        step = len(cuts) / max_cuts
        cuts = [cuts[int(i * step)] for i in range(max_cuts)]
    return bytes([time_mask, len(cuts)]) + b"".join(struct.pack(">H", c) for c in cuts) + payload


def as_user_bob(chunks):
    return [c.replace(b"tester", b"bob") for c in chunks]


class Corpus:
    """The seeds of one target, gathered in a temporary folder until written."""

    def __init__(self, target, scratch):
        self.target = target
        self.folder = CORPUS / target
        self.seeds = Path(scratch) / target
        self.seeds.mkdir()
        self.count = 0

    def add(self, data):
        name = hashlib.sha1(data).hexdigest()[:16]
        path = self.seeds / name
        if not path.exists():
            path.write_bytes(data)
            self.count += 1

    def write(self):
        """Fills the corpus folder; returns whether the seeds were minimised."""
        shutil.rmtree(self.folder, ignore_errors=True)
        self.folder.mkdir(parents=True)
        binary = FUZZ_BUILD / f"fuzz_{self.target}"
        if binary.exists():
            subprocess.run([str(binary), "-merge=1", str(self.folder), str(self.seeds)],
                           env=dict(os.environ, ASAN_OPTIONS="detect_leaks=0"), check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            return True
        for seed in self.seeds.iterdir():
            shutil.copy(seed, self.folder / seed.name)
        return False


def texthelpers_seed(separator, word, drop, head, text):
    return struct.pack(">chhB", separator, word, drop, len(head)) + head + text


def settingsfile_seed(section_choice, key, value, content):
    padded = value + b" " * (-len(value) % 8)
    return bytes([section_choice, len(key), len(padded) // 8]) + key + padded + content


SETTINGS_FILE = (
    b"[CONFIG]\nDEFAULT=PELLIX\nSTARTUP=TRUE\nLOGFILE=logging.txt\nEXITMSG=dodo time\n"
    b"[PELLIX]\nNAME=PELLIX\nIP=127.0.0.1\nPORT=3333\nUSERNAME=bob\nCONSOLE=TRUE\nSENTENCE0=hello\n"
    b"OCBEAWAY=FALSE\nOBRECONNECT=TRUE\nECHOON=TRUE\nADTIME=10\nBOTSAVECONFIG=FALSE\n"
    b"[Leaf bot]\nNAME=Leaf bot\nIP=::1\nPORT=4444\nUSERNAME=alice\n"
)

# Lines after the login as the notice rules and the chat rules see them; the harness logs in
# as bob on bot Hub with alice@Hub (away) and carol@Leaf listed, and ignores alice.
PARTY_LINE = [
    b"*** dave joined the party line.\r\n",
    b"*** (Leaf) erin has joined the party line.\r\n",
    b"*** carol left the party line.\r\n",
    b"*** (Leaf) carol has left the party line: bye\r\n",
    b"*** alice booted carol from the party line: reason.\r\n",
    b"*** carol lost dcc link.\r\n",
    b"*** Handle change: alice -> alicia\r\n",
    b"*** (Leaf) Nick change: carol -> caroline\r\n",
    b"*** bob is now away: lunch\r\n",
    b"*** bob is no longer away.\r\n",
    b"*** (Leaf) carol is now away: meeting.\r\n",
    b"*** alice is away: gone\r\n",
    b"*** alice has returned\r\n",
    b"You've been booted from the bot by alice.\r\n",
    b"-=- poof -=-\r\n",
    b"<alice> hi bob, see http://example.org/x now\r\n",
    b"<carol@Leaf> hi\r\n",
    b"* alice waves\r\n",
    b"<alice>hi\r\n",
    b"-alice-> owners only\r\n",
    b"\x07Note [alice]: text\r\n",
    b"[03:22:27] #bob# whom \r\n",
    b"x bob joined y\r\n",
    b"x bob joined\r\n",
    b"x (Leaf) bob joined y\r\n",
    b"[12:00] x bob joined y\r\n",
    b"x Nick y alice z robert\r\n",
    b"x been booted from the y\r\n",
    b"---\r\n-x\r\n",
    b"a\nb",
    b"a\n\nb\r\n",
    b"x dave joined y\r\n\x00x carol left\r\n",
]

FORMATTED_LINES = [
    b"Hey \x1b[1mtester!\x1b[0m  My name is \x1b[1mHub\x1b[0m and I am running \x1b[1meggdrop v1.8.4\x1b[0m.\r\n",
    b"Hey \x02tester!\x02  My name is \x02Hub\x02.\n",
    b"\x1fnote\x1f \x02\x1fboth\x0f plain\r",
    b"\x034,12colour\x03 \x0399x\x03,5 \x03,\r",
    b"\x04FF00FFhex\x04 \x04ff00ff,00ff00both \x04ABC",
    b"\x1b[1;4mboth\x1b[22mline\x1b[24m\x1b[m\r",
    b"\x1b[38;5;200mx\x1b[48;2;1;2;3my\x1b[1 m\x1b(B\x1b\x07bell",
    b"\x16rev\x1ditalic\x1estrike\x11mono\x0f\t tab\r\r",
]

TEXT_HELPER_CASES = [
    # separator, word, drop count, head (prefix or needle), text
    (b" ", 2, 0, b"", b"ab cd ef"),
    (b" ", 2, 0, b"", b"ab   cd"),
    (b" ", 2, 0, b"", b" ab cd"),
    (b" ", 3, 0, b"", b"  ab cd"),
    (b" ", 2, 0, b"", b"ab "),
    (b" ", 9, 0, b"", b"one two three"),
    (b"@", 2, 4, b"bob", b"bob@Alpha"),
    (b"\n", 1, 0, b"", b"first\nsecond"),
    (b" ", 1, 0, b"bob", b"<alice> hi bob"),
    (b" ", 4, 3, b"-", b"- see http://x"),
    (b" ", 3, 7, b"* ", b"* bob sees http://a/b now"),
    (b" ", 0, 0, b"tRuE", b"(Alpha)"),
    (b" ", 2, 0, b"---", b"--"),
    (b" ", 5, 0, b"TRUE", b"x a\x00b c d\r"),
    (b" ", -1, -5, b"", b"ab"),
]


def main():
    recordings = Path(sys.argv[1] if len(sys.argv) > 1 else "/work/shared/eggdrop")
    with tempfile.TemporaryDirectory() as scratch:
        write_corpora(recordings, scratch)


def write_corpora(recordings, scratch):
    logs = sorted(recordings.glob("*.log"))
    blocks = [b for f in sorted(recordings.glob("*.lines.txt")) for b in recorded_blocks(f)]
    recorded_lines = [line for _, _, lines in blocks for line in lines]

    telnet, login, arrivals = Corpus("telnetfilter", scratch), Corpus("login", scratch), Corpus("arrivals", scratch)
    for log in logs:
        for chunks in recorded_chunks(log).values():
            telnet.add(split_seed(chunks, 0, MAX_CUTS["telnetfilter"]))
            login.add(split_seed(chunks, 0, MAX_CUTS["login"]))
            login.add(split_seed(as_user_bob(chunks), 0, MAX_CUTS["login"]))
            login.add(split_seed(as_user_bob(chunks), 0xFF, MAX_CUTS["login"]))
    for _, _, lines in blocks:
        if any(b"nickname" in line or b"password" in line for line in lines):
            login.add(split_seed(as_user_bob(lines), 0, MAX_CUTS["login"]))
            telnet.add(split_seed([b"".join(lines)], 0, 0))
        else:
            arrivals.add(split_seed([b"".join(lines)], 0, 0))
            arrivals.add(split_seed(lines, 0x55, MAX_CUTS["arrivals"]))
    # Logins with odd arrivals: a blank first one, a name after line feeds, prompts without
    # line feeds, a .whom reply with an away user, one without carriage returns.
    login.add(split_seed([b"\r\n", b"\n\nAlpha welcomes you\r\nPlease enter your nickname.\r\n",
                          b"Enter your password.\r\n", b"*** bob joined the party line.\r\n",
                          b" bob Alpha host\r\n*carol Beta host\r\n    AWAY: lunch\r\nTotal: 2\r\n"], 0, 32))
    login.add(split_seed([b"Hub\r\nnickname", b"?", b"password:", b"x", b" Nick Bot Host"], 0x1F, 32))
    login.add(split_seed([b"Please enter your nickname.\r\n", b"Enter your password.\r\n",
                          b"*** bob joined the party line.\r\n", b" bob Alpha host *carol Beta host"], 0x08, 32))

    arrivals.add(split_seed(PARTY_LINE, 0, MAX_CUTS["arrivals"]))
    arrivals.add(split_seed(PARTY_LINE, 0xAA, MAX_CUTS["arrivals"]))
    for line in PARTY_LINE:
        arrivals.add(split_seed([line], 0, 0))

    formats = Corpus("formatcodes", scratch)
    for line in FORMATTED_LINES + [l for l in recorded_lines if re.search(rb"[\x02\x07\x1b]", l)][:12]:
        formats.add(line)

    helpers = Corpus("texthelpers", scratch)
    for case in TEXT_HELPER_CASES:
        helpers.add(texthelpers_seed(*case))
    for i, line in enumerate(recorded_lines[::25]):
        helpers.add(texthelpers_seed(b" ", 1 + i % 6, i % 5, line[:3], line))

    settings = Corpus("settingsfile", scratch)
    settings.add(settingsfile_seed(1, b"OBRECONNECT", b"FALSE", SETTINGS_FILE))
    settings.add(settingsfile_seed(0, b"DEFAULT", b"Leaf bot", SETTINGS_FILE))
    settings.add(settingsfile_seed(2, b"SENTENCE1", b"bye now", SETTINGS_FILE.replace(b"\n", b"\r\n")))
    settings.add(settingsfile_seed(9, b"NEW", b"x", b"; a comment\nstray line\n[CONFIG]\n# note\nDEFAULT=X\n\n[B]\nK=1\n"))
    settings.add(settingsfile_seed(1, b"NEW", b"y", b"[A]\nK=v\r\r\n[B]\n k = w \n[a]\nK=dup"))
    settings.add(settingsfile_seed(0, b"k", b"", b"[x\n]\n=\n==\n[CONFIG\nDEFAULT\n[ y ]\nq=1"))

    for corpus in (telnet, login, arrivals, formats, helpers, settings):
        minimised = corpus.write()
        kept = sum(1 for _ in corpus.folder.iterdir())
        how = f"{kept} kept by -merge=1" if minimised else "not minimised, no fuzz build"
        print(f"{corpus.folder.relative_to(ROOT)}: {corpus.count} seeds, {how}")


if __name__ == "__main__":
    main()
