// Prints every word of a cspell trie dictionary (.trie.gz), one a line, using cspell's own
// trie reader. Usage: node cspell_words.mjs DICT.trie.gz NODE_MODULES_DIR
import { readFileSync } from 'fs';
import { gunzipSync } from 'zlib';
import { pathToFileURL } from 'url';

const lib = await import(pathToFileURL(process.argv[3] + '/cspell-trie-lib/dist/index.js').href);
const text = gunzipSync(readFileSync(process.argv[2])).toString('utf8');
const trie = lib.importTrie(text.split('\n'));
const out = [];
for (const w of lib.iteratorTrieWords(trie)) {
  // "~" marks the accent- and case-folded copies cspell adds for matching.
  if (!w.startsWith('~')) out.push(w);
}
process.stdout.write(out.join('\n') + '\n');
