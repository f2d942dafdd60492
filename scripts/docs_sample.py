#!/usr/bin/env python3
# Writes the sample progress view and summary of docs/cli.md from a real run of the release
# build (`python3 scripts/docs_sample.py` after a change of behaviour the sample shows); the
# docs example test then checks it line for line.
import re,subprocess,sys
out=subprocess.run(['./build/release/app/onslaught','play','--fresh'],capture_output=True,text=True).stdout.splitlines()
def fix(l):
    if l.startswith('store /tmp/onslaught-fresh-'): return 'store /tmp/onslaught-fresh-...'
    if l.startswith('  store              /tmp/'): return '  store              /tmp/onslaught-fresh-...'
    if l.startswith('  wall time'): return '  wall time          ...'
    return l
out=[fix(l) for l in out]
head=out[:16]
i=max(k for k,l in enumerate(out) if ' level 10 completed' in l and l.startswith('['))
summ=out.index('summary')
story=[k for k,l in enumerate(out) if l.startswith('  story ')]
tail=out[i:story[1]+1]+['...']+out[story[-1]:]
block='\n'.join(['$ onslaught play --fresh']+head+['...']+tail)
p='docs/cli.md'; s=open(p).read()
a=s.index('```sh run\n$ onslaught play --fresh\n')
b=s.index('\n```',a+10)
s=s[:a]+'```sh run\n'+block+s[b:]
open(p,'w').write(s)
